// Formatted and line reads over an open file's bytes. The scanner is our own so that file data never
// meets an unbounded %s: every token is cut to its width and the rest of it skipped.
#include <climits>
#include <cstdarg>

#include "platform/file.h"
#include "platform/file_table.h"

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void SkipSpace(OpenFile& f) {
    while (!f.AtEnd() && IsSpace(f.bytes[f.pos])) ++f.pos;
}

// An optionally signed decimal of at most `width` characters, saturating at the int range. On no digits
// nothing is consumed.
bool ScanInt(OpenFile& f, int width, int* value) {
    const size_t start = f.pos;
    size_t limit = f.bytes.size();
    if (width > 0 && limit - f.pos > static_cast<size_t>(width)) limit = f.pos + static_cast<size_t>(width);
    bool negative = false;
    if (f.pos < limit && (f.bytes[f.pos] == '+' || f.bytes[f.pos] == '-')) {
        negative = f.bytes[f.pos] == '-';
        ++f.pos;
    }
    long long magnitude = 0;
    const long long cap = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    bool any = false;
    while (f.pos < limit && f.bytes[f.pos] >= '0' && f.bytes[f.pos] <= '9') {
        magnitude = magnitude * 10 + (f.bytes[f.pos] - '0');
        if (magnitude > cap) magnitude = cap;
        any = true;
        ++f.pos;
    }
    if (!any) {
        f.pos = start;
        return false;
    }
    *value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// A whitespace-delimited token: at most width bytes and a zero are stored, the rest of it is skipped.
void ScanToken(OpenFile& f, int width, char* out) {
    int stored = 0;
    while (!f.AtEnd() && !IsSpace(f.bytes[f.pos])) {
        if (out != nullptr && stored < width) out[stored++] = static_cast<char>(f.bytes[f.pos]);
        ++f.pos;
    }
    if (out != nullptr) out[stored] = '\0';
}

int ScanOpenFile(OpenFile& f, const char* format, va_list args) {
    int stored = 0;
    bool converted = false;
    // Running out of input before the first conversion reads as the end of the file.
    auto endOfInput = [&] { return converted ? stored : -1; };
    const char* fmt = format;
    while (*fmt != '\0') {
        if (IsSpace(static_cast<unsigned char>(*fmt))) {
            while (IsSpace(static_cast<unsigned char>(*fmt))) ++fmt;
            SkipSpace(f);
            continue;
        }
        if (*fmt != '%' || fmt[1] == '%') {
            if (*fmt == '%') {
                ++fmt;
                SkipSpace(f);
            }
            if (f.AtEnd()) return endOfInput();
            if (f.bytes[f.pos] != static_cast<unsigned char>(*fmt)) return stored;
            ++f.pos;
            ++fmt;
            continue;
        }
        ++fmt;
        const bool suppress = *fmt == '*';
        if (suppress) ++fmt;
        int width = 0;
        while (*fmt >= '0' && *fmt <= '9') {
            if (width < 1 << 20) width = width * 10 + (*fmt - '0');
            ++fmt;
        }
        const char conversion = *fmt;
        if (conversion == '\0') return stored;
        ++fmt;
        switch (conversion) {
            case 'd': {
                SkipSpace(f);
                if (f.AtEnd()) return endOfInput();
                int value = 0;
                if (!ScanInt(f, width, &value)) return stored;
                if (!suppress) *va_arg(args, int*) = value;
                break;
            }
            case 'c': {
                if (f.AtEnd()) return endOfInput();
                const int count = width > 0 ? width : 1;
                char* out = suppress ? nullptr : va_arg(args, char*);
                for (int i = 0; i < count && !f.AtEnd(); ++i, ++f.pos) {
                    if (out != nullptr) out[i] = static_cast<char>(f.bytes[f.pos]);
                }
                break;
            }
            case 's': {
                SkipSpace(f);
                if (f.AtEnd()) return endOfInput();
                char* out = suppress ? nullptr : va_arg(args, char*);
                ScanToken(f, width > 0 ? width : kScanTokenDefaultWidth, out);
                break;
            }
            default:
                // Conversions the kit does not know stop the scan, as a mismatch would.
                return stored;
        }
        converted = true;
        if (!suppress) ++stored;
    }
    return stored;
}

}  // namespace

int ScanFileFormatted(int handle, const char* format, ...) {
    OpenFile* f = FindOpenFile(handle);
    if (f == nullptr || format == nullptr) return -1;
    va_list args;
    va_start(args, format);
    const int result = ScanOpenFile(*f, format, args);
    va_end(args);
    return result;
}

int ReadTextLine(char* buffer, int capacity, int handle) {
    OpenFile* f = FindOpenFile(handle);
    if (f == nullptr) return -1;
    if (f->AtEnd()) {
        if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
        return -1;
    }
    size_t end = f->pos;
    while (end < f->bytes.size() && f->bytes[end] != '\n') ++end;
    const size_t next = end < f->bytes.size() ? end + 1 : end;
    if (end > f->pos && f->bytes[end - 1] == '\r') --end;
    int stored = 0;
    if (buffer != nullptr && capacity > 0) {
        const size_t room = static_cast<size_t>(capacity - 1);
        const size_t length = end - f->pos < room ? end - f->pos : room;
        for (size_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(f->bytes[f->pos + i]);
        buffer[length] = '\0';
        stored = static_cast<int>(length);
    }
    f->pos = next;
    return stored;
}

int IsFileAtEnd(int handle) {
    const OpenFile* f = FindOpenFile(handle);
    return (f == nullptr || f->AtEnd()) ? 1 : 0;
}
