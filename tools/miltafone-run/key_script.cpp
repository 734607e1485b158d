/*
 * Parses a text script of input spans and answers, for a given pass number, which keys are held
 * and where the mouse is. Each non-blank line, with everything from '#' removed, becomes one
 * KeySpan. A span is a pass range FROM-TO followed either by keys joined with '+' or by MOUSE or
 * CLICK with a position and buttons. LoadKeyScript reads a file and hands it to ParseKeyScript.
 * KeysHeldInPass and MouseOfPass scan every span for each pass, so overlapping spans combine.
 */
#include "key_script.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/input.h"
#include "runner_options.h"

namespace {

constexpr int kMaxPass = 100000000;
constexpr int kMaxCoordinate = 8191;

struct KeyName {
    const char* name;
    int scanCode;
};

// Names are matched exactly and are case-sensitive; they are tried before the hex form.
const KeyName kKeyNames[] = {
    {"UP", kKeyUp},         {"DOWN", kKeyDown},
    {"LEFT", kKeyLeft},     {"RIGHT", kKeyRight},
    {"Z", kKeyZ},           {"X", kKeyX},
    {"Y", kKeyY},           {"ESCAPE", kKeyEscape},
    {"RETURN", kKeyReturn}, {"LCTRL", kKeyLControl},
};

bool ParseScanCode(const std::string& token, int& scanCode) {
    for (const KeyName& key : kKeyNames) {
        if (token == key.name) {
            scanCode = key.scanCode;
            return true;
        }
    }
    // Hex codes are "0x" or "0X" plus one or two hex digits, so the value lies in 0..255. Example:
    // "0x1c" gives 28.
    if (token.size() < 3 || token.size() > 4 || token[0] != '0' || (token[1] != 'x' && token[1] != 'X')) {
        return false;
    }
    int value = 0;
    for (size_t i = 2; i < token.size(); ++i) {
        char c = token[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    scanCode = value;
    return true;
}

// "X Y [LEFT] [RIGHT]" after MOUSE or CLICK.
bool ParseMouseWords(std::istringstream& words, KeySpan& span, std::string& error) {
    std::string x, y, button;
    words >> x >> y;
    if (!ParseIntInRange(x, 0, kMaxCoordinate, span.x) || !ParseIntInRange(y, 0, kMaxCoordinate, span.y)) {
        error = "expected 'FROM-TO MOUSE|CLICK X Y [LEFT] [RIGHT]' with X and Y from 0";
        return false;
    }
    while (words >> button) {
        if (button == "LEFT") {
            // LEFT sets bit 1 and RIGHT sets bit 2; repeating a button changes nothing.
            span.buttons |= 1;
        } else if (button == "RIGHT") {
            span.buttons |= 2;
        } else {
            error = "unknown mouse button '" + button + "' (LEFT or RIGHT)";
            return false;
        }
    }
    return true;
}

bool ParseSpanLine(const std::string& line, KeySpan& span, std::string& error) {
    std::istringstream words(line);
    std::string range, keys, extra;
    words >> range >> keys;
    size_t dash = range.find('-');
    // Both ends must be in 1..kMaxPass with FROM ≤ TO. "7-7" covers a single pass, and "5-3" is
    // rejected.
    if (dash == std::string::npos || !ParseIntInRange(range.substr(0, dash), 1, kMaxPass, span.from) ||
        !ParseIntInRange(range.substr(dash + 1), 1, kMaxPass, span.to) || span.to < span.from) {
        error = "bad pass range '" + range + "' (FROM-TO, 1 <= FROM <= TO)";
        return false;
    }
    if (keys == "MOUSE" || keys == "CLICK") {
        span.kind = keys == "MOUSE" ? SpanKind::kMouse : SpanKind::kClick;
        return ParseMouseWords(words, span, error);
    }
    // Key spans allow no word after the key list.
    if (keys.empty() || (words >> extra)) {
        error = "expected 'FROM-TO KEY[+KEY...]'";
        return false;
    }
    size_t start = 0;
    // Splits on '+'. An empty piece from "++" or a trailing '+' fails as an unknown key.
    while (start <= keys.size()) {
        size_t plus = keys.find('+', start);
        std::string token = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        int scanCode = 0;
        if (!ParseScanCode(token, scanCode)) {
            error = "unknown key '" + token + "'";
            return false;
        }
        span.scanCodes.push_back(scanCode);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return true;
}

}  // namespace

// Line numbers in messages count blank and comment lines too. Spans are appended to the vector as
// given, so on failure it still holds the spans parsed before the bad line.
bool ParseKeyScript(const std::string& text, std::vector<KeySpan>& spans, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        // Lines holding only spaces, tabs or carriage returns are skipped.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        KeySpan span;
        std::string lineError;
        if (!ParseSpanLine(line, span, lineError)) {
            error = "line " + std::to_string(number) + ": " + lineError;
            return false;
        }
        spans.push_back(span);
    }
    return true;
}

bool LoadKeyScript(const std::string& path, std::vector<KeySpan>& spans, std::string& error) {
    std::string text;
    bool readable = false;
    // Reads the whole file in binary mode, 4 KB at a time.
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
        // A directory opens but fails on the first read.
        readable = std::ferror(file) == 0;
        std::fclose(file);
    }
    if (!readable) {
        error = "cannot read keys file '" + path + "'";
        return false;
    }
    if (!ParseKeyScript(text, spans, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void KeysHeldInPass(const std::vector<KeySpan>& spans, int pass, uint8_t keys[256]) {
    std::memset(keys, 0, 256);
    for (const KeySpan& span : spans) {
        if (pass < span.from || pass > span.to) continue;
        // Masking with 0xFF keeps the index inside the 256-entry array. Mouse spans carry no scan
        // codes and add nothing here.
        for (int scanCode : span.scanCodes) keys[scanCode & 0xFF] = 1;
    }
}

MouseInPass MouseOfPass(const std::vector<KeySpan>& spans, int pass) {
    MouseInPass mouse;
    for (const KeySpan& span : spans) {
        // Later matching spans replace the position, while their buttons are ORed in: MOUSE spans
        // go into held and CLICK spans into clicked.
        if (span.kind == SpanKind::kKeys || pass < span.from || pass > span.to) continue;
        mouse.placed = true;
        mouse.x = span.x;
        mouse.y = span.y;
        (span.kind == SpanKind::kMouse ? mouse.held : mouse.clicked) |= span.buttons;
    }
    return mouse;
}
