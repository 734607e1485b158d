// The tile sheet and the player sheet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

Canvas PaintTileSheet();
// (code, what it shows) for every painted code, for the generator's listing.
std::vector<std::pair<int, std::string>> TileDescriptions();

// "image/Player.png": 8 x 6 cells of 32 x 32.
Canvas PaintPlayerSheet();
