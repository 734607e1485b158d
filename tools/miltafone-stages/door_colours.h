// Doors wear the colour of what drives their channel, so a player sees which switch or plate moves
// which door.
#pragma once

#include <string>

#include "stage/stage_grid.h"

// Gives every door of the stage the door code of its channel's colour, keeping its wall (left to right
// or top to bottom) and whether it is built open: red-switch channels the red doors, blue-switch
// channels the blue doors, plate channels and doors on no channel the purple pair. False with the cell
// named when a door's channel has no switch or plate, or one of another colour, or drivers of two colours.
bool ColourDoors(int slot, int (&stage)[kFloorCount][kLayerCount][kFieldSize][kFieldSize],
                 std::string& error);
