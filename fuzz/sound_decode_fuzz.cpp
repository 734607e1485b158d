// The sound decoder (our WAV reader, libmpg123) on any bytes: it refuses them, or stops at the bound, or
// gives whole frames of one or two channels within the bound, every sample of them readable.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/sound_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small enough that a short input at a low rate reaches it.
    constexpr long long kBound = 8LL << 20;
    const std::vector<uint8_t> bytes(data, data + size);
    DecodedSound sound;
    const SoundDecodeResult result = DecodeSound(bytes, kBound, sound);
    if (result != SoundDecodeResult::kDecoded) {
        if (!sound.samples.empty()) FuzzFault("a refused sound keeps samples");
        return 0;
    }
    if (HeldSoundBytes(sound) > kBound) FuzzFault("decoded past the bound");
    if (sound.samples.empty()) return 0;
    if (sound.channels < 1 || sound.channels > 2 || sound.rate <= 0) FuzzFault("no playable format");
    if (sound.samples.size() % (sound.channels * BytesPerSample(sound.format)) != 0) {
        FuzzFault("a frame cut in two");
    }
    static volatile uint8_t sink [[maybe_unused]];
    uint8_t sum = 0;
    for (uint8_t byte : sound.samples) sum += byte;
    sink = sum;
    return 0;
}
