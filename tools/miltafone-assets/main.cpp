// miltafone-assets: paints every picture and synthesises every sound that the game and the editor
// load, and writes them below the given folder (the game's data folder). Running it twice writes the
// same bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "assets.h"
#include "output.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    std::string root = "data";
    bool listTiles = false, onlyImages = false, onlySounds = false, rootGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list-tiles") == 0) {
            listTiles = true;
        } else if (std::strcmp(argv[i], "--images") == 0) {
            onlyImages = true;
        } else if (std::strcmp(argv[i], "--sounds") == 0) {
            onlySounds = true;
        } else if (argv[i][0] != '-' && !rootGiven) {
            root = argv[i];
            rootGiven = true;
        } else {
            // An option taken for the folder would write a whole data tree under its name.
            std::fprintf(stderr,
                         "usage: miltafone-assets [FOLDER] [--images | --sounds]\n"
                         "       miltafone-assets --list-tiles\n");
            return 2;
        }
    }
    if (listTiles && !rootGiven && !onlyImages && !onlySounds) {
        ListTiles();
        return 0;
    }
    SetOutputRoot(root);
    // The kit draws the text of titles and labels; headless, nothing opens.
    ConfigureScreenMode(1024, 600, 32, 60);
    if (InitializeLibrary() != 0) {
        std::fprintf(stderr, "miltafone-assets: the kit did not start\n");
        return 1;
    }
    if (listTiles) ListTiles();
    if (!onlySounds) WriteImages();
    if (!onlyImages) WriteSounds();
    ShutdownLibrary();
    return OutputFailures() == 0 ? 0 : 1;
}
