// Scripted keys for the runner: lines "FROM-TO KEY[+KEY...]" hold keys in passes FROM..TO.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeySpan {
    int from = 0;  // first pass, counted from 1
    int to = 0;    // last pass, inclusive
    std::vector<int> scanCodes;
};

// Parses the text of a keys file; false with "line N: ..." in error.
bool ParseKeyScript(const std::string& text, std::vector<KeySpan>& spans, std::string& error);
// Reads and parses a keys file; false with a message in error.
bool LoadKeyScript(const std::string& path, std::vector<KeySpan>& spans, std::string& error);
// The keys held in the pass: 1 for each scan code some span holds.
void KeysHeldInPass(const std::vector<KeySpan>& spans, int pass, uint8_t keys[256]);
