// Code page 932 (Shift-JIS) to Unicode, for drawing text and for window captions.
#pragma once

#include <cstddef>
#include <string>

// Decodes one character at text[*pos] and advances *pos; 0 at the end. Undecodable bytes give U+FFFD.
char32_t DecodeCp932Char(const char* text, size_t* pos);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// The whole zero-terminated string as UTF-8.
std::string Cp932ToUtf8(const char* text);
