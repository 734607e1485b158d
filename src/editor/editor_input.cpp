#include "editor/editor_input.h"

#include "editor/editor_entry.h"
#include "platform/input.h"

int g_EditKeyCount[256] = {};
int g_MouseX = 0;
int g_MouseY = 0;
int g_MouseLeft = 0;
int g_MouseRight = 0;

void UpdateEditorInput() {
    char state[256] = {};
    ReadKeyboardState(state);
    for (int k = 0; k < 256; ++k) g_EditKeyCount[k] = state[k] != 0 ? g_EditKeyCount[k] + 1 : 0;
    ReadMousePosition(&g_MouseX, &g_MouseY);
    // Each button reads the kit afresh, as the two counters have always been taken.
    g_MouseLeft = (ReadMouseButtons() & 1) != 0 ? g_MouseLeft + 1 : 0;
    g_MouseRight = (ReadMouseButtons() & 2) != 0 ? g_MouseRight + 1 : 0;
}
