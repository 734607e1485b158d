// Pictures shared by several sheets: the slime, its blocks, tile transforms.
#pragma once

#include "canvas.h"

enum class SlimeKind { kNormal, kMovable };
// 0 down (facing the viewer), 1 up, 2 left, 3 right.
enum SlimeFacing { kFaceDown = 0, kFaceUp = 1, kFaceLeft = 2, kFaceRight = 3 };

struct SlimeColors {
    Color outline, dark, mid, light, shine;
};
const SlimeColors& ColorsOf(SlimeKind kind);

// The slime on a 32 x 32 cell, standing on row 30. squash > 0 flattens, < 0 stretches; lean shifts
// its top sideways.
void PaintSlime(Canvas& cell, SlimeKind kind, SlimeFacing facing, double squash, double lean);
// Dying pictures 0..3: the slime melts into a puddle.
void PaintDyingSlime(Canvas& cell, SlimeKind kind, int frame);
// A hardened slime: frame 0 just hardening, 3 the finished block that fills its cell.
void PaintBlock(Canvas& cell, SlimeKind kind, int frame);

// Turns a square picture clockwise by quarter turns.
Canvas RotatedQuarter(const Canvas& src, int quarterTurns);
Canvas MirroredX(const Canvas& src);
