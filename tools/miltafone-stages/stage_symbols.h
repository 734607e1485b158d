// Stage-local symbols that the shared legend lacks.
#pragma once

#include "stage_design.h"

// A text square showing pages first .. first + count - 1 of the stage's text file.
inline DesignCell TextSquare(int first, int count) { return {first, 194, 255, count - 1}; }

// A free cell of the area's floor carrying an object on a link (255: none).
inline DesignCell FloorObject(int object, int link) { return {255, -1, object, link}; }

// Object codes of the editor's palette.
constexpr int kClosedDoor = 7;
constexpr int kOpenDoor = 9;
constexpr int kPlate = 192;
constexpr int kRedSwitch = 23;
constexpr int kOpenHole = 52;
constexpr int kClosedHole = 53;
constexpr int kGreenWarp = 132;
constexpr int kBlueWarp = 148;
constexpr int kYellowWarp = 164;
constexpr int kRedWarp = 180;
