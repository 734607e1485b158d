// The stage and item texts, as pages of lines (UTF-8 here, Shift-JIS on disk).
#pragma once

#include <string>
#include <vector>

#include "stage_design.h"


struct TextFile {
    std::string name;             // file name under text/
    std::vector<TextPage> pages;  // pages 1.. (page 0 only carries the file's title line)
};

std::vector<TextFile> AllTextFiles();
