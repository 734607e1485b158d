/*
 * Row storage is a global, so it is zero-filled and every row starts as an empty string.
 */
#include "scenes/help_text.h"

char g_HelpText[kHelpPageCount][kHelpRowCount][kHelpRowSize];

void InitHelpText() {}
void DrawHelpPage(int, int, int, unsigned int, int) {}
