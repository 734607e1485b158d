#include "support/replays.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "support/headless_game.h"

std::filesystem::path ReplayDir() {
    return std::filesystem::path(RepoDataDir()).parent_path() / "tests" / "replays";
}

std::string ReplayName(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%02d.keys", stage);
    return name;
}

bool ReadReplayHeader(const std::filesystem::path& file, ReplayHeader& header) {
    std::ifstream in(file);
    std::string first;
    if (!std::getline(in, first)) return false;
    return std::sscanf(first.c_str(), "# run %d:%d passes %d used %d item %d", &header.area, &header.line,
                       &header.passes, &header.used, &header.item) == 5;
}

std::string KeysFileTestName(const std::string& fileName) {
    std::string name;
    for (char c : fileName.substr(0, fileName.find('.')))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}
