// The editor's images and fonts, loaded once at start-up and kept for the whole run.
#pragma once

extern int g_EditBackImage;
extern int g_PlusMinusImage[2];   // 0 minus, 1 plus
extern int g_TabImage[4];         // one picture per tab
extern int g_ProcButtonImage[2];  // 0 test, 1 output
extern int g_PenImage[2];         // 0 eraser, 1 pen
extern int g_EditIcon[256];       // icons of codes 512..767
extern int g_LinkBackImage;       // overlay while tab 2 is shown
extern int g_EnemyBackImage;      // overlay while tab 3 is shown
extern int g_EditFont35;
extern int g_EditFont15;

void LoadEditorResources();
// The picture of a palette code: tile sheet for 0..255, icon sheet for 512..767, -1 otherwise.
int PaletteCodeImage(int code);
