// Keyboard and mouse over the input sampled at each PumpWindowMessages.
#include "platform/input.h"

#include "platform/kit_state.h"

// Copies the latest sampled key table into the caller's 256 bytes as 0 or 1 each; returns -1 only
// when state is null.
int ReadKeyboardState(char* state) {
    if (!state) return -1;
    const InputSnapshot& input = CurrentInput();
    for (int i = 0; i < 256; ++i) state[i] = input.keys[i] ? 1 : 0;
    return 0;
}

int IsKeyHeld(int scanCode) {
    // Codes outside 0..255 read as not held rather than indexing past the table.
    if (scanCode < 0 || scanCode > 255) return 0;
    return CurrentInput().keys[scanCode] ? 1 : 0;
}

int ReadMousePosition(int* x, int* y) {
    const InputSnapshot& input = CurrentInput();
    if (x) *x = input.mouseX;
    if (y) *y = input.mouseY;
    return 0;
}

// Keeps only the low two bits, so a raw value of 5 reads as 1.
int ReadMouseButtons() { return CurrentInput().mouseButtons & 3; }
