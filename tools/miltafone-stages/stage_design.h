// The shipped stages as ASCII sketches: one 16 x 16 picture per floor, read through one legend.
#pragma once

#include <map>
#include <string>
#include <vector>

// A route cell of an enemy: command 0..7 (255 none), speed, wait (255 none).
struct RouteCell {
    int floor, x, y, command, speed, wait;
};

// One cell in the game's four stage layers. A ground of -1 takes the area's floor code.
struct DesignCell {
    int pass = 255, ground = -1, object = 255, link = 255;
};

using TextPage = std::vector<std::string>;

struct StageDesign {
    int slot;                                      // global stage number 0..63
    std::vector<std::vector<std::string>> floors;  // floors 0.. of 16 rows of 16 characters
    std::vector<int> darkness;                     // per floor: 0 none, 1 darkness, 2 complete darkness
    std::vector<RouteCell> routes;
    // Symbols of this stage alone; they take precedence over the shared legend.
    std::map<char, DesignCell> symbols = {};
    // Pages 1.. of the stage's text file. Page 1 is never shown (a text square's first page is at
    // least 2), so it holds only a title.
    std::vector<TextPage> pages = {};
};

// Every shipped stage, in slot order.
std::vector<StageDesign> AllStageDesigns();

// A horizontal or vertical patrol between two cells of one line: the enemy starts at (x0, y0).
void AddPatrol(StageDesign& stage, int floor, int x0, int y0, int x1, int y1, int speed);

// The first global stage number of each area.
constexpr int kAreaStart[8] = {0, 6, 10, 15, 19, 25, 31, 37};
constexpr int kAreaStageCount[8] = {6, 4, 5, 4, 6, 6, 6, 1};
// Tile code of each area's hidden item.
constexpr int kAreaItemCode[8] = {100, 100, 101, 102, 103, 118, 119, 119};
