// Stage-local symbols that the shared legend lacks: text squares with several pages, objects on any
// channel, and the palette's object codes.
#pragma once

#include <initializer_list>

#include "stage_design.h"

// A text square showing pages first .. first + count - 1 of the stage's text file.
inline DesignCell TextSquare(int first, int count) { return {first, 194, 255, count - 1}; }

// A free cell of the area's floor carrying an object on a link (255: none).
inline DesignCell FloorObject(int object, int link) { return {255, -1, object, link}; }

// The digits '1'.. become text squares that show the stage's pages in turn after its title page, each
// square as many pages as given.
inline void AddTextSquares(StageDesign& stage, std::initializer_list<int> pagesPerSquare) {
    int first = 2;  // page 1 is the title, which no square can reach
    char symbol = '1';
    for (int count : pagesPerSquare) {
        stage.symbols[symbol++] = TextSquare(first, count);
        first += count;
    }
}

inline void AddObject(StageDesign& stage, char symbol, int object, int link) {
    stage.symbols[symbol] = FloorObject(object, link);
}

// Object codes of the editor's palette. A door's colour (its code within its wall) is chosen from its
// channel when the stages are written (door_colours.h).
constexpr int kClosedDoor = 7;  // in a wall running left to right
constexpr int kOpenDoor = 9;
constexpr int kClosedDoorAlong = 10;  // in a wall running top to bottom
constexpr int kOpenDoorAlong = 12;
constexpr int kPlate = 192;
constexpr int kRedSwitch = 23;
constexpr int kBlueSwitch = 25;
constexpr int kGreenSwitch = 39;
constexpr int kOpenHole = 52;
constexpr int kClosedHole = 53;
constexpr int kGreenWarp = 132;
constexpr int kBlueWarp = 148;
constexpr int kYellowWarp = 164;
constexpr int kRedWarp = 180;
