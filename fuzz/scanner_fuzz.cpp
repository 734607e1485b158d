// The formatted scanner and the line reader over any file: the first byte picks two formats (taken in
// turn) and whether lines are read between the scans, the rest is the file.
#include <cstring>

#include "fuzz_support.h"
#include "platform/file.h"

namespace {

// Formats 0..2 are the game's own, the rest the other conversions the scanner offers.
constexpr int kMaxCalls = 4096;

union Target {
    int number;
    char text[256];
};

int Scan(int handle, int format, Target (&out)[3]) {
    switch (format) {
        case 0:
        case 1:
            return format == 0 ? ScanFileFormatted(handle, "%d,", &out[0].number)
                               : ScanFileFormatted(handle, "%d", &out[0].number);
        case 2:
            return ScanFileFormatted(handle, "%255s", out[0].text);
        case 3:
            return ScanFileFormatted(handle, "%c", out[0].text);
        case 4:
            return ScanFileFormatted(handle, "%3c%d", out[0].text, &out[1].number);
        case 5:
            return ScanFileFormatted(handle, "%*d,%d %%", &out[0].number);
        case 6:
            return ScanFileFormatted(handle, " x%1s%*s", out[0].text);
        default:
            return ScanFileFormatted(handle, "%8s,%d,%2c", out[0].text, &out[1].number, out[2].text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFuzzDataDir();
    if (size == 0) return 0;
    const unsigned choice = data[0];
    WriteFuzzFile("fuzz_scan.txt", data + 1, size - 1);
    const int handle = OpenFileForReading("fuzz_scan.txt", 0);
    if (handle == 0) FuzzFault("cannot open the file");
    const bool readLines = (choice & 0x40) != 0;
    const int lineCapacity = (choice & 0x80) != 0 ? 2 : 64;
    Target out[3];
    for (int call = 0; call < kMaxCalls && IsFileAtEnd(handle) == 0; ++call) {
        std::memset(out, 0x55, sizeof out);
        const int format = call % 2 == 0 ? choice & 7 : (choice >> 3) & 7;
        const int stored = Scan(handle, format, out);
        if (stored < -1 || stored > 3) FuzzFault("scanner returned an impossible count");
        if ((format == 2 || format == 6) && stored == 1 && std::memchr(out[0].text, 0, 256) == nullptr) {
            FuzzFault("a token without its zero");
        }
        if (readLines || stored <= 0) {
            char line[64];
            const int length = ReadTextLine(line, lineCapacity, handle);
            if (length >= lineCapacity || (length >= 0 && line[length] != '\0')) FuzzFault("line overran");
        }
    }
    ReleaseAnyHandle(handle);
    return 0;
}
