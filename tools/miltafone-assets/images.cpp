// Every picture file, by path, with the geometry the game loads it with.
#include <cstdio>

#include "assets.h"
#include "editor_images.h"
#include "output.h"
#include "screens.h"
#include "select_screen.h"
#include "tile_sheet.h"
#include "title.h"

// Prints each tile code right-aligned in three columns before its description, in the order
// TileDescriptions gives.
void ListTiles() {
    for (const auto& [code, what] : TileDescriptions()) std::printf("%3d  %s\n", code, what.c_str());
}

// Every save records its own failure and returns, so the remaining files are still written; main
// reads the count at the end.
void WriteImages() {
    // Shared images of the game.
    SavePng(PaintScreenFrame(), "image/haikei_back.png");
    SavePng(PaintTileSheet(), "image/map.png");
    SavePng(PaintPlayerSheet(), "image/Player.png");
    SavePng(PaintTitleBackground(), "image/title/back.png");
    SavePng(PaintTitleLogo(), "image/title/title.png");
    SavePng(PaintTitleStartItem(), "image/title/start.png");
    SavePng(PaintTitleEndItem(), "image/title/end.png");
    SavePng(PaintStatusStrip(), "image/back2.PNG");
    // The four warp strips share one painter and differ only in colour and the second argument.
    SavePng(PaintWarpGlowStrip(Color::Hex(0x40F070), 1), "image/warp_32x64_55frames.png");
    SavePng(PaintWarpGlowStrip(Color::Hex(0x40A0FF), 2), "image/warp_blue.png");
    SavePng(PaintWarpGlowStrip(Color::Hex(0xFFE040), 3), "image/warp_yellow.png");
    SavePng(PaintWarpGlowStrip(Color::Hex(0xFF4848), 4), "image/warp_red.png");
    // true paints the start item's strip, false the end item's.
    SavePng(PaintTitleItemStrip(true), "image/title/start310x90_29.png");
    SavePng(PaintTitleItemStrip(false), "image/title/end310x90_29.png");
    SavePng(PaintSubmenuTop(), "image/submenu/submenu_up.png");
    SavePng(PaintSubmenuBottom(), "image/submenu/submenu_down.png");
    SavePng(PaintSubmenuMiddle(), "image/submenu/submenu_back.png");
    SavePng(PaintLightDisc(), "image/Light.png");
    SavePng(PaintBlazeStrip(), "image/blaze_117x223_63frames.png");
    // The ending's closing picture, and the credits' own one: the closing picture is seen once, at the
    // end. The credits place a picture at x 50, so 700 x 525 lies centred there.
    SavePng(PaintEndingPicture(), "image/EndImg.png");
    SavePng(PaintCreditsPicture(), "image/EndCredits.png");
    // The stage select.
    SaveJpeg(PaintSelectMap(), 82, "image/selectback.jpg");
    SavePng(PaintSelectWindow(1), "image/selectwindow1.png");
    SavePng(PaintSelectWindow(2), "image/selectwindow2.png");
    SavePng(PaintSelectWindow(4), "image/selectwindow4.png");
    // Window 3 comes from its own painter, unlike windows 1, 2 and 4.
    SavePng(PaintSelectPanelRows(), "image/selectwindow3.png");
    SavePng(PaintSelectFrame(), "image/stageselect.png");
    SavePng(PaintSelectHelpPanel(), "image/select_menu.png");
    SavePng(PaintStageNumbers(), "image/stagenumber.png");
    SavePng(PaintSelectGlowStrip(), "image/selecteffect_80x80_30frames.png");
    // The editor.
    SavePng(PaintEditorBackground(), "image/Editor/Back.png");
    SavePng(PaintEditorPlusMinus(), "image/Editor/Edit_PlusMinus.png");
    SavePng(PaintEditorTabs(), "image/Editor/Edit_UTab.png");
    SavePng(PaintEditorProcButtons(), "image/Editor/Edit_ProcB.png");
    SavePng(PaintEditorPen(), "image/Editor/Edit_Pen.png");
    SavePng(PaintEditorIcons(), "image/Editor/AdditionalIcon.png");
    // The same overlay painter makes both files, with tab 2 for the link tab and 3 for the enemy
    // tab.
    SavePng(PaintEditorTabOverlay(2), "image/Editor/LinkBG.png");
    SavePng(PaintEditorTabOverlay(3), "image/Editor/EnemyBG.png");
}
