// Time, randomness and code page 932 helpers.
#pragma once

// Milliseconds since an arbitrary start, wrapping at 2^32.
unsigned int timeGetTime();
// Uniform in 0..n; 0 when n <= 0.
int RandomUpTo(int n);
// Restarts the random sequence; without a call the sequence starts from a fixed seed.
void SeedRandom(unsigned int seed);
// 2 when text starts with a code page 932 lead byte followed by a non-zero byte, else 1 (0 at the end).
int MbcsCharLength(const char* text);
bool IsCp932LeadByte(unsigned char c);
