// Keyboard and mouse. Keys are DirectInput keyboard scan codes.
#pragma once

enum KeyCode {
    kKeyEscape = 0x01, kKey1 = 0x02, kKey2 = 0x03, kKey3 = 0x04, kKey4 = 0x05, kKey5 = 0x06, kKey6 = 0x07,
    kKey7 = 0x08, kKey8 = 0x09, kKey9 = 0x0A, kKey0 = 0x0B, kKeyBack = 0x0E, kKeyTab = 0x0F,
    kKeyQ = 0x10, kKeyW = 0x11, kKeyE = 0x12, kKeyR = 0x13, kKeyT = 0x14, kKeyY = 0x15, kKeyU = 0x16,
    kKeyI = 0x17, kKeyO = 0x18, kKeyP = 0x19, kKeyReturn = 0x1C, kKeyLControl = 0x1D, kKeyA = 0x1E,
    kKeyS = 0x1F, kKeyD = 0x20, kKeyF = 0x21, kKeyG = 0x22, kKeyH = 0x23, kKeyJ = 0x24, kKeyK = 0x25,
    kKeyL = 0x26, kKeyLShift = 0x2A, kKeyZ = 0x2C, kKeyX = 0x2D, kKeyC = 0x2E, kKeyV = 0x2F, kKeyB = 0x30,
    kKeyN = 0x31, kKeyM = 0x32, kKeyRShift = 0x36, kKeySpace = 0x39, kKeyF1 = 0x3B,
    kKeyRControl = 0x9D, kKeyUp = 0xC8, kKeyLeft = 0xCB, kKeyRight = 0xCD, kKeyDown = 0xD0,
    kKeyDelete = 0xD3,
};

// Fills 256 bytes, one per scan code, 1 while held. 0 on success.
int ReadKeyboardState(char* state);
// 1 while the key is held.
int IsKeyHeld(int scanCode);
// Position in picture coordinates (the picture may be stretched to the window).
int ReadMousePosition(int* x, int* y);
// Bit 1 left, bit 2 right.
int ReadMouseButtons();
