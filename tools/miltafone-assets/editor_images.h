// The stage editor's pictures under "image/Editor/".
#pragma once

#include "canvas.h"

Canvas PaintEditorBackground();   // 1024 x 600: frames, unpressed buttons, labels
Canvas PaintEditorPlusMinus();    // 2 cells of 35 x 35: minus, plus (held)
Canvas PaintEditorTabs();         // 4 cells of 122 x 61, one per row: the active tab headers
Canvas PaintEditorProcButtons();  // 2 cells of 100 x 33, one per row: test, output (held)
Canvas PaintEditorPen();          // 2 cells of 35 x 35: eraser, pen (the active tool)
Canvas PaintEditorIcons();        // 16 x 16 cells of 32 x 32: icons of codes 512..767
// Labels over the empty palette rows of the link tab (2) and the enemy tab (3), 1024 x 600.
Canvas PaintEditorTabOverlay(int tab);
