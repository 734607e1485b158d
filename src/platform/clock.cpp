// Time, randomness and code page 932 byte tests.
#include "platform/clock.h"

#include <cstdint>

#include "platform/backend.h"

namespace {

// A fixed default seed keeps headless runs reproducible; the SDL backend reseeds from the time.
constexpr uint64_t kDefaultSeed = 0x6d696c7461666f6eull;

uint64_t g_randomState = kDefaultSeed;

// splitmix64: small, fast and well mixed; enough for a game's dice.
uint64_t NextRandom() {
    uint64_t z = (g_randomState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

unsigned int timeGetTime() { return TheBackend().Milliseconds(); }

void SeedRandom(unsigned int seed) { g_randomState = kDefaultSeed ^ seed; }

int RandomUpTo(int n) {
    if (n <= 0) return 0;
    const uint64_t range = static_cast<uint64_t>(n) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t r;
    do {
        r = NextRandom();
    } while (r >= limit);
    return static_cast<int>(r % range);
}

bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

int MbcsCharLength(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    if (IsCp932LeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0') return 2;
    return 1;
}
