// Texts of the stage select's help panel: the keys, the two play modes and the eight areas.
#pragma once

constexpr int kHelpPageCount = 11;
constexpr int kHelpRowCount = 16;
constexpr int kHelpRowSize = 128;

// Page 0 keys, 1 area mode, 2 challenge mode, 3 + a area a. Each row one NUL-terminated line.
extern char g_HelpText[kHelpPageCount][kHelpRowCount][kHelpRowSize];

// Fills every page; rows without text stay empty.
void InitHelpText();

// The row as the help panel shows it: while saving is off (a test play from the editor) the notes that
// the game saves by itself and that the modes keep their records say instead that nothing is kept.
const char* HelpRowText(int page, int row);
