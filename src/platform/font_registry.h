// Font files registered for this process (AddFontResourceExA), searched before the installed fonts.
#pragma once

#include <string>

struct FaceLocation {
    std::string path;  // a file on disk
    int index = 0;     // face within the file (collections hold several)
};

// The registered face whose family name is `family` (case-insensitive), regular style preferred.
bool FindRegisteredFace(const std::string& family, FaceLocation& out);
