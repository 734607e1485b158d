// "image/Player.png": rows down, up, left, right (four walking pictures of the normal slime, then four
// of the slime that drank the movable potion), the dying row (normal, then movable) and the block row
// (fixed blocks in cells 40..43, pushable in 44..47; the appear animation runs from 43 down to 40).
#include "sprites.h"
#include "tile_sheet.h"

Canvas PaintPlayerSheet() {
    Canvas sheet(256, 192);
    static const SlimeFacing kRows[4] = {kFaceDown, kFaceUp, kFaceLeft, kFaceRight};
    // Walking: rest, squash, rest, stretch; sideways walkers lean into their step.
    static const double kSquash[4] = {0.0, 0.55, 0.0, -0.45};
    static const double kLean[4] = {0.0, 1.5, 0.0, -1.0};
    for (int row = 0; row < 4; ++row)
        for (int kind = 0; kind < 2; ++kind)
            for (int f = 0; f < 4; ++f) {
                Canvas cell(32, 32);
                double lean = kLean[f];
                if (kRows[row] == kFaceLeft) lean = -lean;
                if (kRows[row] == kFaceDown || kRows[row] == kFaceUp) lean = 0;
                PaintSlime(cell, kind ? SlimeKind::kMovable : SlimeKind::kNormal, kRows[row], kSquash[f],
                           lean);
                sheet.CopyRect(cell, 0, 0, 32, 32, (kind * 4 + f) * 32, row * 32);
            }
    for (int kind = 0; kind < 2; ++kind)
        for (int f = 0; f < 4; ++f) {
            Canvas cell(32, 32);
            PaintDyingSlime(cell, kind ? SlimeKind::kMovable : SlimeKind::kNormal, f);
            sheet.CopyRect(cell, 0, 0, 32, 32, (kind * 4 + f) * 32, 4 * 32);
        }
    for (int kind = 0; kind < 2; ++kind)
        for (int frame = 0; frame < 4; ++frame) {
            Canvas cell(32, 32);
            PaintBlock(cell, kind ? SlimeKind::kMovable : SlimeKind::kNormal, frame);
            // Cell 43 - frame (fixed) or 47 - frame (pushable).
            sheet.CopyRect(cell, 0, 0, 32, 32, (kind * 4 + 3 - frame) * 32, 5 * 32);
        }
    return sheet;
}
