// printf into a fixed buffer for the formatted-text operations.
#pragma once

#include <cstdarg>
#include <cstddef>

constexpr size_t kFormattedTextCapacity = 2048;

// Formats into out (capacity bytes, zero-terminated). Output that does not fit is cut after the last whole
// code page 932 character. false when the format cannot be applied.
bool FormatBoundedText(char* out, size_t capacity, const char* format, va_list args);
