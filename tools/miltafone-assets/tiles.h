// Painters of the 32 x 32 cells of the tile sheet "image/map.png"; tile_sheet.cpp maps codes to them.
#pragma once

#include "canvas.h"

// Ground: floor variants 0..5 (standard 1..3, extended 1..3).
void PaintFloor(Canvas& t, int variant);
// A wall block. material 0 standard light, 1 standard dark, 2..5 extended sets 1..4; decor 0..8.
void PaintWall(Canvas& t, int material, int decor);

// Objects.
void PaintSwitch(Canvas& t, const Color& color, bool on);
// kind 0 horizontal pair, 1 vertical pair, 2 slides right, 3 left, 4 up, 5 down; frame 0 closed .. 2 open.
void PaintDoor(Canvas& t, int kind, int frame);
void PaintHole(Canvas& t, bool open);
// direction 0 up, 1 right, 2 down, 3 left; frame 0..3 of the running belt, -1 stopped.
void PaintBelt(Canvas& t, int direction, int frame);
void PaintPlate(Canvas& t, const Color& color);
// kind 0 one-up, 1 movable, 2 light.
void PaintPotion(Canvas& t, int kind);
void PaintDarkness(Canvas& t, bool complete);
// item 0 pudding, 1 castella, 2 squid, 3 eraser, 4 DNA key holder, 5 chocolate.
void PaintHiddenItem(Canvas& t, int item);
// The mode signs of the status panel: 32 x 96 (normal) and 32 x 64 (hardening) pictures.
Canvas PaintNormalModeSign();
Canvas PaintHardModeSign();

// Devices.
// direction 0 up, 1 right, 2 down, 3 left; frame 0..3.
void PaintLaser(Canvas& t, int direction, int frame);
// frame 0..5 (bright to fading); vertical or horizontal.
void PaintBeam(Canvas& t, bool vertical, int frame);
void PaintWarp(Canvas& t, const Color& glow);
// direction 0 down, 1 up, 2 right, 3 left.
void PaintEnemy(Canvas& t, int direction);
// direction 0 down, 1 up, 2 right, 3 left; far: the second cell ahead.
void PaintEnemyView(Canvas& t, int direction, bool far);
void PaintFinalTrigger(Canvas& t);
