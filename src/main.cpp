// The game program: the whole run is GameMain; "--editor [FOLDER]" enters the stage editor after start-up.
#include <cstdio>
#include <string>

#include "system/launch_options.h"
#include "system/system.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!ParseLaunchOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "miltafone: %s\n%s", error.c_str(), kLaunchUsage);
        return 2;
    }
    return GameMain(options);
}
