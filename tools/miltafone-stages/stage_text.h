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

// The file as written under text/: Shift-JIS, a title line, then each page after an "@" line. False,
// with the file, page and line named in error, for a page of more than 12 lines, a line wider than the
// message panel or with a space, and a letter the window would not show as written (an icon letter
// inside a word, as the Ａ of ＤＮＡ, or a lock letter).
bool TextFileBytes(const TextFile& file, std::string& bytes, std::string& error);
