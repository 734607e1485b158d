// The shipped data seen through links from a fresh folder: whatever the game writes there (its save
// file) is new, and a save file in data/ plays no part.
#pragma once

#include <string>

#include "support/headless_game.h"

class LinkedDataDir {
public:
    LinkedDataDir();
    const std::string& path() const { return dir_.path(); }

private:
    TempDir dir_;
};
