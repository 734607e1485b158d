#include "editor/stage_csv_text.h"

#include <climits>

#include "platform/file.h"

namespace {

// A row of 16 values of 11 characters at the most fits with room to spare; longer lines are damaged.
constexpr int kLineCapacity = 1024;
constexpr int kRowsPerFile = kLayerCount * kFieldSize;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

enum RowKind { kValues, kBlankRow, kCommasOnly };

// A blank line is white space to the game's reader too; a line of commas alone is what a spreadsheet
// makes of the empty line after a block.
RowKind KindOfRow(const char* text) {
    bool comma = false;
    for (; *text != '\0'; ++text) {
        if (*text == ',') {
            comma = true;
        } else if (!IsBlank(*text)) {
            return kValues;
        }
    }
    return comma ? kCommasOnly : kBlankRow;
}

// One integer with blanks around it; false without digits or beyond the int range.
bool ParseField(const char*& p, int& value) {
    while (IsBlank(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) return false;
    value = static_cast<int>(signedValue);
    while (IsBlank(*p)) ++p;
    return true;
}

// The 16 fields of one row; 0 when whole, else the field (from 1) where it went wrong.
int ParseRow(const char* text, int (&cells)[kLayerCount][kFieldSize][kFieldSize], int row) {
    const char* p = text;
    for (int x = 0; x < kFieldSize; ++x) {
        int value = 0;
        if (!ParseField(p, value)) return x + 1;
        // A value is taken only whole: "1e5" is no 1.
        if (*p != ',' && *p != '\0') return x + 1;
        cells[row / kFieldSize][x][row % kFieldSize] = value;
        const bool last = x == kFieldSize - 1;
        if (*p == '\0') return last ? 0 : x + 2;
        if (last) return x + 2;
        ++p;
    }
    return 0;
}

}  // namespace

CsvFault ReadFloorText(int handle, int (&cells)[kLayerCount][kFieldSize][kFieldSize]) {
    static char line[kLineCapacity];
    CsvFault fault;
    int row = 0;
    int lineNumber = 0;
    while (row < kRowsPerFile) {
        const int length = ReadTextLine(line, kLineCapacity, handle);
        ++lineNumber;
        if (length < 0) {
            fault.line = lineNumber;
            fault.column = 1;
            return fault;
        }
        const char* text = line;
        if (lineNumber == 1 && static_cast<unsigned char>(text[0]) == 0xEF &&
            static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
            text += 3;
        }
        if (length >= kLineCapacity - 1) {
            fault.line = lineNumber;
            fault.column = kFieldSize + 1;
            return fault;
        }
        const RowKind kind = KindOfRow(text);
        if (kind == kBlankRow) continue;
        // Within a block an empty row would move every later row up by one.
        if (kind == kCommasOnly && row % kFieldSize == 0) continue;
        if (kind == kCommasOnly) {
            fault.line = lineNumber;
            fault.column = 1;
            return fault;
        }
        const int badField = ParseRow(text, cells, row);
        if (badField != 0) {
            fault.line = lineNumber;
            fault.column = badField;
            return fault;
        }
        ++row;
    }
    return fault;
}
