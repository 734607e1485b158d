// Writes the shipped stages and stage texts: miltafone-stages DATA_DIR.
// Every stage slot gets its eight CSV files (unused slots and floors are empty: 255 everywhere), and
// text/ gets the stage and item texts in Shift-JIS. The output depends on nothing but this program.
#include <cstdio>
#include <string>

#include "stage_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: miltafone-stages DATA_DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    std::string error;
    if (!WriteAllStages(root, error) || !WriteAllTexts(root, error)) {
        std::fprintf(stderr, "miltafone-stages: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
