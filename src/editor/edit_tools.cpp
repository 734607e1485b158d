/*
 * Turns the editor's mouse and key counters into edits of the current floor. HandleMapInput maps
 * the pointer to a cell; the left button applies the chosen tool, and a right drag marks a
 * rectangle that is copied into g_Clipboard on release. Every cell write goes through SetCell, and
 * Ctrl+Z / Ctrl+Y step the undo history.
 */
#include "editor/edit_tools.h"

#include <algorithm>

#include "editor/edit_undo.h"
#include "editor/editor_input.h"
#include "editor/palette.h"
#include "platform/input.h"

int g_EditTool = kToolPen;
int g_EditCursorX = -1;
int g_EditCursorY = -1;
int g_SelStartX = -1;
int g_SelStartY = -1;
int g_SelEndX = -1;
int g_SelEndY = -1;
int g_RightDragging = 0;
int g_Clipboard[kEditLayerCount][kFieldSize][kFieldSize];

namespace {

// Eraser and copy touch only these layers: tab 0 pass and ground, tab 1 objects, tab 2 links and
// text, tab 3 enemy settings.
constexpr TabLayers kTabLayers[kEditTabCount] = {
    {2, {EditPass, EditGround}},
    {1, {EditObject}},
    {4, {EditSwitchLink, EditWarpLink, EditTextPage, EditTextCount}},
    {4, {EditEnemyDir, EditEnemySpeed, EditEnemyWait, EditEnemyCtrl}},
};
constexpr TabLayers kNoLayers = {0, {}};

bool CursorOnMap() { return IsInField(g_EditCursorX, g_EditCursorY); }

// Only a value that changes makes the floor edited: a click that changes nothing leaves a file that
// was read damaged as it is, and nothing to ask about at closing.
void SetCell(int& cell, int value) {
    if (cell == value) return;
    cell = value;
    MarkCurrentFloorEdited();
}

// The map spans 16 cells of 32 pixels: x 0..511 and y 88..599.
bool OverMap() {
    return g_MouseX >= kMapLeft && g_MouseX < kMapLeft + kFieldSize * kMapCellSize && g_MouseY >= kMapTop &&
           g_MouseY < kMapTop + kFieldSize * kMapCellSize;
}

void ApplyToolStep() {
    switch (g_EditTool) {
        case kToolPen:
            // A pen with no brush chosen (code -1) does nothing.
            if (g_Brush.code != -1) PaintCell();
            break;
        case kToolEraser:
            EraseCell();
            break;
        case kToolPaste:
            PasteSelection();
            break;
        default:
            break;
    }
}

void HandleLeftButton() {
    if (g_MouseLeft == 0) return;
    // One snapshot per stroke: every cell the held button passes over undoes together.
    if (g_MouseLeft == 1) PushUndo();
    ApplyToolStep();
}

// While held, the tool falls back to pen and the first frame of the press takes the start corner;
// the first frame after release takes the end corner, copies, and leaves the paste tool chosen.
void HandleRightButton() {
    if (g_MouseRight != 0) {
        g_RightDragging = 1;
        g_EditTool = kToolPen;
        if (g_MouseRight == 1) {
            g_SelStartX = g_EditCursorX;
            g_SelStartY = g_EditCursorY;
        }
        return;
    }
    if (g_RightDragging == 1) {
        g_EditTool = kToolPaste;
        g_SelEndX = g_EditCursorX;
        g_SelEndY = g_EditCursorY;
        CopySelection();
    }
    g_RightDragging = 0;
}

void HandleUndoKeys() {
    // Needs left Control held; a count of exactly 1 means only the first frame of a Z or Y press
    // acts, so holding the key undoes once.
    if (g_EditKeyCount[kKeyLControl] == 0) return;
    if (g_EditKeyCount[kKeyZ] == 1) Undo();
    if (g_EditKeyCount[kKeyY] == 1) Redo();
}

}  // namespace

const TabLayers& LayersOfTab(int tab) {
    return tab >= 0 && tab < kEditTabCount ? kTabLayers[tab] : kNoLayers;
}

void HandleMapInput() {
    if (OverMap()) {
        // For example, mouse (100, 200) gives x 100 / 32 = 3 and y (200 - 88) / 32 = 3.
        g_EditCursorX = (g_MouseX - kMapLeft) / kMapCellSize;
        g_EditCursorY = (g_MouseY - kMapTop) / kMapCellSize;
        HandleLeftButton();
        HandleRightButton();
    } else {
        g_EditCursorX = -1;
        g_EditCursorY = -1;
    }
    HandleUndoKeys();
}

void PaintCell() {
    if (!CursorOnMap()) return;
    EditFloor& floor = CurrentEditFloor();
    // Each layer is written where the brush holds a value; brush layers at -1 leave that layer of
    // the cell as it was.
    for (int layer = 0; layer < kEditLayerCount; ++layer) {
        const int value = g_Brush.values[layer];
        if (value != kEditUnset) SetCell(floor[layer][g_EditCursorX][g_EditCursorY], value);
    }
}

void EraseCell() {
    if (!CursorOnMap()) return;
    EditFloor& floor = CurrentEditFloor();
    const TabLayers& tab = LayersOfTab(g_EditTab);
    for (int i = 0; i < tab.count; ++i) SetCell(floor[tab.layers[i]][g_EditCursorX][g_EditCursorY], kEditUnset);
}

void CopySelection() {
    if (g_SelStartX > g_SelEndX) std::swap(g_SelStartX, g_SelEndX);
    if (g_SelStartY > g_SelEndY) std::swap(g_SelStartY, g_SelEndY);
    // A drag that began off the map before any corner was taken starts at (-1, -1): the rectangle is cut
    // to the floor, and the stored corners with it, so the paste uses the size actually copied.
    g_SelStartX = std::clamp(g_SelStartX, 0, kFieldSize - 1);
    g_SelStartY = std::clamp(g_SelStartY, 0, kFieldSize - 1);
    g_SelEndX = std::clamp(g_SelEndX, 0, kFieldSize - 1);
    g_SelEndY = std::clamp(g_SelEndY, 0, kFieldSize - 1);
    // Clearing first leaves every layer outside the tab at -1, which the paste then skips.
    ClearClipboard();
    const EditFloor& floor = CurrentEditFloor();
    const TabLayers& tab = LayersOfTab(g_EditTab);
    for (int i = 0; i < tab.count; ++i) {
        const int layer = tab.layers[i];
        for (int x = g_SelStartX; x <= g_SelEndX; ++x) {
            for (int y = g_SelStartY; y <= g_SelEndY; ++y) {
                g_Clipboard[layer][x - g_SelStartX][y - g_SelStartY] = floor[layer][x][y];
            }
        }
    }
}

void PasteSelection() {
    // A negative start corner means nothing has been copied yet.
    if (!CursorOnMap() || g_SelStartX < 0 || g_SelStartY < 0) return;
    // Corners 2 and 5 give width 4; pasted at cursor column 14, only columns 14 and 15 fit before
    // the break at 16.
    const int width = std::min(g_SelEndX - g_SelStartX + 1, kFieldSize);
    const int height = std::min(g_SelEndY - g_SelStartY + 1, kFieldSize);
    EditFloor& floor = CurrentEditFloor();
    for (int layer = 0; layer < kEditLayerCount; ++layer) {
        for (int dx = 0; dx < width; ++dx) {
            const int x = g_EditCursorX + dx;
            if (x >= kFieldSize) break;
            for (int dy = 0; dy < height; ++dy) {
                const int y = g_EditCursorY + dy;
                if (y >= kFieldSize) break;
                const int value = g_Clipboard[layer][dx][dy];
                // Clipboard cells at -1 are skipped, so a paste overlays rather than clears.
                if (value != kEditUnset) SetCell(floor[layer][x][y], value);
            }
        }
    }
}

void ClearClipboard() {
    int* first = &g_Clipboard[0][0][0];
    std::fill(first, first + kEditLayerCount * kFieldSize * kFieldSize, kEditUnset);
}
