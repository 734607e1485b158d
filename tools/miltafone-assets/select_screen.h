// The stage select's pictures.
#pragma once

#include "canvas.h"

// The campus map with the eight area buildings at the node points, 2000 x 1100.
Canvas PaintSelectMap();
Canvas PaintSelectFrame();      // 800 x 600 over the whole screen
Canvas PaintSelectHelpPanel();  // drawn at (470, 135)
// Line windows: kind 1 area line (192 x 32), 2 stage line (160 x 32), 4 spare (192 x 32).
Canvas PaintSelectWindow(int kind);
Canvas PaintSelectPanelRows();  // 192 x 96: best time, best clear, go / nogo
Canvas PaintStageNumbers();     // 5 x 3 cells of 33 x 33, number n + 1 in cell n
