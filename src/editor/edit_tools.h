// Editing on the map area: pen, eraser, paste, the right-drag copy and the undo keys.
#pragma once

#include "editor/edit_model.h"

enum EditToolKind { kToolPen = 0, kToolEraser = 1, kToolPaste = 2 };

// The map area of the editor screen: 16 x 16 cells of 32 pixels at (0, 88).
constexpr int kMapLeft = 0;
constexpr int kMapTop = 88;
constexpr int kMapCellSize = 32;

extern int g_EditTool;     // EditToolKind
extern int g_EditCursorX;  // map cell under the pointer, -1 off the map
extern int g_EditCursorY;
extern int g_SelStartX;  // after a copy: the lower corner of the clipboard's rectangle
extern int g_SelStartY;
extern int g_SelEndX;  // after a copy: the higher corner
extern int g_SelEndY;
extern int g_RightDragging;  // 1 while a right drag is under way
// The last copied rectangle, from its top-left cell; -1 where there is nothing to paste.
extern int g_Clipboard[kEditLayerCount][kFieldSize][kFieldSize];

// The layers the eraser and the copy act on while a tab is shown.
struct TabLayers {
    int count;
    int layers[4];
};
// Layers of tab 0..3; an unknown tab has none.
const TabLayers& LayersOfTab(int tab);

// Once per editor frame, before the palette input and the drawing.
void HandleMapInput();
// At the cursor cell of the current floor; nothing while the cursor is off the map.
void PaintCell();
void EraseCell();
void PasteSelection();
// The selection corners into the clipboard, layers of the current tab only.
void CopySelection();
// Nothing to paste: every clipboard value := -1 (also done once by InitEditor).
void ClearClipboard();
