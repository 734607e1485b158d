// The game program: the whole run is GameMain; "--editor [FOLDER]" enters the stage editor after start-up,
// "--help" prints the usage.
#include <cstdio>
#include <string>

#include "system/game_files.h"
#include "system/launch_options.h"
#include "system/system.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!ParseLaunchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "miltafone: %s\n%s", error.c_str(), kLaunchUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kLaunchUsage, stdout);
        return 0;
    }
    // Started elsewhere, the game would open a black window and show nothing of itself.
    const std::string missing = MissingGameFilesMessage();
    if (!missing.empty()) {
        std::fprintf(stderr, "miltafone: %s\n", missing.c_str());
        return 1;
    }
    return GameMain(options);
}
