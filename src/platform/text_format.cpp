/*
 * Formats printf-style text into a fixed buffer and, when the output is cut, trims it back so that
 * it never ends in the first byte of a two-byte code page 932 character.
 */
#include "platform/text_format.h"

#include <cstdio>

namespace {
bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
}  // namespace

bool FormatBoundedText(char* out, size_t capacity, const char* format, va_list args) {
    if (capacity == 0) return false;
    out[0] = '\0';
    int written = std::vsnprintf(out, capacity, format, args);
    if (written < 0) {
        out[0] = '\0';
        return false;
    }
    // vsnprintf returns the length the whole output would have had, so a value below capacity
    // means nothing was cut.
    if (static_cast<size_t>(written) < capacity) return true;
    // vsnprintf may have split a two-byte character at the end.
    size_t end = 0;
    const size_t limit = capacity - 1;
    // A lead byte cannot be told from a trail byte by looking backwards, so the walk starts at the
    // front. With capacity 4 and "ab" followed by a two-byte character, end reaches 2, and 2 + 2 >
    // 3 stops it, so the text is cut to "ab".
    while (end < limit && out[end] != '\0') {
        size_t length = IsCp932LeadByte(static_cast<unsigned char>(out[end])) ? 2 : 1;
        if (end + length > limit) break;
        end += length;
    }
    out[end] = '\0';
    return true;
}
