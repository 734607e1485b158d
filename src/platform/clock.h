// Time, randomness and code page 932 helpers.
#pragma once

// Milliseconds since an arbitrary start, wrapping at 2^32.
unsigned int timeGetTime();
// Uniform in 0..n.
int RandomUpTo(int n);
// 2 when text starts with a code page 932 lead byte followed by a non-zero byte, else 1 (0 at the end).
int MbcsCharLength(const char* text);
bool IsCp932LeadByte(unsigned char c);
