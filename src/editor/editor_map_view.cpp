// The map view of the editor screen: the floor being edited, layer by layer, with cursor and selection.
#include "editor/edit_tools.h"
#include "editor/editor_input.h"
#include "editor/editor_resources.h"
#include "editor/editor_screen.h"
#include "editor/palette.h"
#include "platform/kit.h"
#include "system/resources.h"

namespace {

constexpr int kCell = kMapCellSize;
constexpr int kTop = kMapTop;
// The paste preview runs its open sides to this edge and to kMapBottom when the pasted block would
// reach past the field.
constexpr int kMapRight = kMapLeft + kFieldSize * kCell;  // 512
constexpr int kMapBottom = kTop + kFieldSize * kCell;     // 600
constexpr int kIconCount = 256;
constexpr int kTileCount = 256;
// Icons of the route commands 0..7 (down, up, right, left, then the corner turns).
constexpr int kDirectionIcons[8] = {178, 176, 177, 179, 180, 181, 182, 183};

// Values only the importer can bring are checked here, so none indexes past a sheet.
void DrawIcon(int x, int y, int icon) {
    // Codes outside 0..255 draw nothing, so callers can pass derived icon numbers without checking
    // the upper end.
    if (icon >= 0 && icon < kIconCount) DrawImageAt(x, y, g_EditIcon[icon], 1);
}

void DrawTile(int x, int y, int code) {
    if (code >= 0 && code < kTileCount) DrawImageAt(x, y, g_TileImage[code], 1);
}

// The three kinds of link and text each draw their own icon over the same cell, so a cell with
// several of them shows them stacked.
void DrawLinksAndTexts(const EditFloor& floor, int x, int y, int px, int py) {
    int switchLink = floor[EditSwitchLink][x][y];
    // Switch links 50..99 map to icons 0..49; for example 63 gives icon 13.
    if (switchLink >= 50 && switchLink <= 99) DrawIcon(px, py, switchLink - 50);
    int warpLink = floor[EditWarpLink][x][y];
    // Two warp values share an icon: 10 and 11 give icon 32, 20 gives 37, and 58 or 59 give 56.
    if (warpLink >= 10 && warpLink <= 59) DrawIcon(px, py, 32 + (warpLink - 10) / 2);
    int textPage = floor[EditTextPage][x][y];
    // Text pages 0..99 map to icons 63..162.
    if (textPage >= 0 && textPage <= 99) DrawIcon(px, py, 63 + textPage);
    int brushText = g_Brush.values[EditTextPage];
    // The read count only shows on cells whose text page is the same as the brush's, blended at
    // alpha 150, and the blend mode goes back to none afterwards.
    if (brushText != kEditUnset && brushText == textPage) {
        SelectBlendMode(kBlendAlpha, 150);
        DrawFormattedText(px, py, PackColor(255, 255, 255), g_EditFont15, "%d", floor[EditTextCount][x][y]);
        SelectBlendMode(kBlendNone, 255);
    }
}

void DrawEnemySettings(const EditFloor& floor, int x, int y, int px, int py) {
    int dir = floor[EditEnemyDir][x][y];
    if (dir >= 0 && dir < 8) DrawIcon(px, py, kDirectionIcons[dir]);
    int ctrl = floor[EditEnemyCtrl][x][y];
    // Only the lower bound is checked here; DrawIcon drops any value whose icon would come after
    // 255.
    if (ctrl >= 0) DrawIcon(px, py, 191 + ctrl);
    int speed = floor[EditEnemySpeed][x][y];
    if (speed >= 0 && speed <= 99) DrawIcon(px, py, 111 + speed);
    int wait = floor[EditEnemyWait][x][y];
    // Eight waits share one icon: a wait of 16 gives icon 146, and 199 gives 168.
    if (wait >= 0 && wait <= 199) DrawIcon(px, py, 144 + wait / 8);
}

// Outlines where a paste would land, with the cursor as its top-left cell and the size of the
// copied selection.
void DrawPastePreview(int cx, int cy) {
    const unsigned int red = PackColor(255, 0, 0);
    int ex = cx + g_SelEndX - g_SelStartX;
    int ey = cy + g_SelEndY - g_SelStartY;
    // Each edge is inset 2 pixels into its cell and the far edges end at offset 30 of the last
    // cell.
    int left = kCell * cx + 2;
    int top = kCell * cy + kTop + 2;
    int right = kCell * ex + 30;
    int bottom = kCell * ey + kTop + 30;
    bool pastRight = ex >= kFieldSize;
    bool pastBottom = ey >= kFieldSize;
    // When the block reaches past an edge of the field, that side is left open and the lines along
    // it stop at the edge of the map; past both edges only the top and left lines remain.
    if (!pastRight && !pastBottom) {
        DrawRectShape(left, top, right, bottom, red, 0);
    } else if (pastRight && !pastBottom) {
        DrawLineSegment(left, top, kMapRight, top, red, 1);
        DrawLineSegment(left, top, left, bottom, red, 1);
        DrawLineSegment(left, bottom, kMapRight, bottom, red, 1);
    } else if (pastBottom && !pastRight) {
        DrawLineSegment(left, top, right, top, red, 1);
        DrawLineSegment(left, top, left, kMapBottom, red, 1);
        DrawLineSegment(right, top, right, kMapBottom, red, 1);
    } else {
        DrawLineSegment(left, top, kMapRight, top, red, 1);
        DrawLineSegment(left, top, left, kMapBottom, red, 1);
    }
}

void DrawDragRectangle(int cx, int cy) {
    // The corners are sorted, so dragging up or left works too: a start at 5 and a cursor at 2
    // give x1 2 and x2 5.
    int x1 = g_SelStartX < cx ? g_SelStartX : cx;
    int x2 = g_SelStartX < cx ? cx : g_SelStartX;
    int y1 = g_SelStartY < cy ? g_SelStartY : cy;
    int y2 = g_SelStartY < cy ? cy : g_SelStartY;
    for (int i = 0; i < 3; ++i) {
        // Three outlines, each one pixel further in, make a frame three pixels thick.
        DrawRectShape(kCell * x1 + 2 + i, kCell * y1 + kTop + 2 + i, kCell * x2 + 30 - i,
                      kCell * y2 + kTop + 30 - i, PackColor(0, 255, 255), 0);
    }
}

void DrawCursor() {
    int cx = g_EditCursorX;
    int cy = g_EditCursorY;
    // A cursor value of -1 means the pointer is not over the map, so there is neither a cursor nor
    // a selection to draw.
    if (cx == -1 || cy == -1) return;
    if (g_EditTool == kToolPaste) {
        DrawPastePreview(cx, cy);
    } else {
        DrawRectShape(kCell * cx + 2, kCell * cy + kTop + 2, kCell * cx + 30, kCell * cy + kTop + 30,
                      PackColor(255, 0, 0), 0);
    }
    // The drag rectangle is drawn only while the right button is held, on top of the cursor.
    if (g_MouseRight != 0) DrawDragRectangle(cx, cy);
}

}  // namespace

// Cells are drawn layer by layer, so objects cover the ground and the link and enemy icons cover
// both; a toggle only shows its layer while it holds exactly 1.
void DrawEditorMap() {
    const EditFloor& floor = CurrentEditFloor();
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            int px = kMapLeft + kCell * x;
            int py = kTop + kCell * y;
            if (g_LayerVisible[0] == 1) DrawTile(px, py, floor[EditGround][x][y]);
            if (g_LayerVisible[1] == 1) DrawTile(px, py, floor[EditObject][x][y]);
            if (g_LayerVisible[2] == 1) DrawLinksAndTexts(floor, x, y, px, py);
            if (g_LayerVisible[3] == 1) DrawEnemySettings(floor, x, y, px, py);
        }
    }
    // The cursor comes last, so it stays above every cell.
    DrawCursor();
}
