// Stage-local symbols that the shared legend lacks: text squares with several pages, plates and doors
// on any channel, hidden items on a channel.
#pragma once

#include <initializer_list>

#include "stage_design.h"

// The digits '1'.. become text squares that show the stage's pages in turn after its title page, each
// square as many pages as given.
inline void AddTextSquares(StageDesign& stage, std::initializer_list<int> pagesPerSquare) {
    constexpr int kTextGround = 194;
    int first = 2;  // page 1 is the title, which no square can reach
    char symbol = '1';
    for (int count : pagesPerSquare) {
        stage.symbols[symbol++] = {first, kTextGround, 255, count - 1};
        first += count;
    }
}

// An object on a free cell of the area's floor, linked to a channel (255: none).
inline void AddObject(StageDesign& stage, char symbol, int object, int link) {
    stage.symbols[symbol] = {255, -1, object, link};
}

constexpr int kPlate = 192;
constexpr int kSwitchRed = 23;
constexpr int kSwitchBlue = 25;
constexpr int kSwitchGreen = 39;
constexpr int kDoorAcross = 7;      // closed door in a wall running left to right
constexpr int kDoorAcrossOpen = 9;  // the same, built open
constexpr int kDoorAlong = 10;      // closed door in a wall running top to bottom
constexpr int kDoorAlongOpen = 12;
