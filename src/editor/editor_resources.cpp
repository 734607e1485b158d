/*
 * Loads the editor's pictures and its two fonts into global handles, which stay -1 until
 * LoadEditorResources has run. The sheets are cut into the arrays the header declares, and
 * PaletteCodeImage turns a palette code into the handle of its picture from either the tile sheet
 * or the icon sheet.
 */
#include "editor/editor_resources.h"

#include "editor/palette.h"
#include "platform/image.h"
#include "platform/text.h"
#include "system/resources.h"

int g_EditBackImage = -1;
int g_PlusMinusImage[2] = {-1, -1};
int g_TabImage[4] = {-1, -1, -1, -1};
int g_ProcButtonImage[2] = {-1, -1};
int g_PenImage[2] = {-1, -1};
int g_EditIcon[256];
int g_LinkBackImage = -1;
int g_EnemyBackImage = -1;
int g_EditFont35 = -1;
int g_EditFont15 = -1;

namespace {

// Anti-aliased, sampled at four times the size.
constexpr int kEditFontType = 18;

// Both sizes use the Meiryo face with the font type above; only the size differs.
int LoadEditFont(int size) { return CreateFontToHandle("Meiryo", size, -1, kEditFontType, -1, -1, 0, -1); }

}  // namespace

void LoadEditorResources() {
    g_EditBackImage = LoadImageFile("image/Editor/Back.png", 0);
    LoadImageSheet("image/Editor/Edit_PlusMinus.png", 2, 2, 1, 35, 35, g_PlusMinusImage, 0);
    LoadImageSheet("image/Editor/Edit_UTab.png", 4, 1, 4, 122, 61, g_TabImage, 0);
    LoadImageSheet("image/Editor/Edit_ProcB.png", 2, 1, 2, 100, 33, g_ProcButtonImage, 0);
    LoadImageSheet("image/Editor/Edit_Pen.png", 2, 2, 1, 35, 35, g_PenImage, 0);
    // 256 pictures of 32 by 32 in a 16 by 16 grid, which fills every element of g_EditIcon.
    LoadImageSheet("image/Editor/AdditionalIcon.png", 256, 16, 16, 32, 32, g_EditIcon, 0);
    g_LinkBackImage = LoadImageFile("image/Editor/LinkBG.png", 0);
    g_EnemyBackImage = LoadImageFile("image/Editor/EnemyBG.png", 0);
    g_EditFont35 = LoadEditFont(35);
    g_EditFont15 = LoadEditFont(15);
}

int PaletteCodeImage(int code) {
    if (code >= 0 && code < 256) return g_TileImage[code];
    // Codes 256 up to kEditIconBase - 1 fall through to -1; for example code 600 gives
    // g_EditIcon[600 - kEditIconBase].
    if (code >= kEditIconBase && code < kPaletteSize) return g_EditIcon[code - kEditIconBase];
    return -1;
}
