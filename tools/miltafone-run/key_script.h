// Scripted keys and mouse for the runner: lines "FROM-TO KEY[+KEY...]" hold keys in passes FROM..TO,
// "FROM-TO MOUSE X Y [LEFT] [RIGHT]" put the pointer at (X, Y) with the buttons named held, and
// "FROM-TO CLICK X Y [LEFT] [RIGHT]" the same with the buttons pressed and released before each pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class SpanKind { kKeys, kMouse, kClick };

struct KeySpan {
    int from = 0;  // first pass, counted from 1
    int to = 0;    // last pass, inclusive
    SpanKind kind = SpanKind::kKeys;
    std::vector<int> scanCodes;
    int x = 0, y = 0;  // picture coordinates of a mouse or click line
    int buttons = 0;   // bit 1 left, bit 2 right
};

// The mouse in one pass: where the last line covering it puts the pointer, and its buttons.
struct MouseInPass {
    bool placed = false;  // some mouse or click line covers the pass
    int x = 0, y = 0;
    int held = 0;     // buttons held through the pass
    int clicked = 0;  // buttons pressed and released before the pass
};

// Parses the text of a keys file; false with "line N: ..." in error.
bool ParseKeyScript(const std::string& text, std::vector<KeySpan>& spans, std::string& error);
// Reads and parses a keys file; false with a message in error.
bool LoadKeyScript(const std::string& path, std::vector<KeySpan>& spans, std::string& error);
// The keys held in the pass: 1 for each scan code some span holds.
void KeysHeldInPass(const std::vector<KeySpan>& spans, int pass, uint8_t keys[256]);
MouseInPass MouseOfPass(const std::vector<KeySpan>& spans, int pass);
