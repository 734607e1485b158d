// Which font files serve a face name: a registered file, else the installed font fontconfig picks, and a
// Japanese font for what the first cannot draw.
#pragma once

#include <string>

#include "platform/font_registry.h"

struct FaceChoice {
    FaceLocation primary;
    FaceLocation japanese;  // the best installed Japanese font for the name
    bool hasJapanese = false;
};

// false when no font at all is found.
bool ChooseFaces(const std::string& family, FaceChoice& out);
