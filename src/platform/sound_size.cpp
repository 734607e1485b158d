#include "platform/sound_size.h"

#include <cstring>

namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | b[at + i];
    return value;
}

long long MixerBytes(double seconds) { return static_cast<long long>(seconds * kMixerBytesPerSecond) + 1; }

// The fmt and data chunks; the data counts only as far as the file holds it.
long long WavBytes(const std::vector<uint8_t>& b) {
    uint32_t channels = 0, rate = 0, blockAlign = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        const size_t held = b.size() - body < size ? b.size() - body : size;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && held >= 16) {
            format = Le(b, body, 2);
            channels = Le(b, body + 2, 2);
            rate = Le(b, body + 4, 4);
            blockAlign = Le(b, body + 12, 2);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (channels == 0 || rate == 0) return -1;
            // PCM and float give a frame per block; compressed kinds (ADPCM) at most four samples a byte.
            const bool plain = format == 1 || format == 3 || format == 0xFFFE;
            const double frames = plain ? static_cast<double>(held) / (blockAlign ? blockAlign : 1)
                                        : static_cast<double>(held) * 4 / channels;
            return MixerBytes(frames / rate);
        }
        at = body + size + (size & 1);
        if (at < body) break;
    }
    return 0;  // no sound in it
}

// One MPEG audio frame header: its length in bytes and its length in seconds; false when none is here.
bool Mp3Frame(const std::vector<uint8_t>& b, size_t at, size_t& length, double& seconds) {
    static const int kBitrates[2][3][16] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    static const int kRates[3] = {44100, 48000, 32000};
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return false;
    const int version = (b[at + 1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    const int layer = 3 - ((b[at + 1] >> 1) & 3);  // 0 layer I .. 2 layer III
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    if (version == 1 || layer == 3 || rateIndex == 3) return false;
    const bool mpeg1 = version == 3;
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer][bitrateIndex] * 1000;
    if (bitrate == 0) return false;  // free format or invalid
    const int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (b[at + 2] >> 1) & 1;
    int samples = 0;
    if (layer == 0) {
        samples = 384;
        length = static_cast<size_t>((12 * bitrate / rate + padding) * 4);
    } else {
        samples = layer == 2 && !mpeg1 ? 576 : 1152;
        length = static_cast<size_t>(samples / 8 * bitrate / rate + padding);
    }
    seconds = static_cast<double>(samples) / rate;
    return length >= 4;
}

// Every frame that can be found, passing over what is not one (tags, damage) byte by byte.
long long Mp3Bytes(const std::vector<uint8_t>& b) {
    size_t at = 0;
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        at = 10 + ((b[6] & 127) << 21 | (b[7] & 127) << 14 | (b[8] & 127) << 7 | (b[9] & 127));
    }
    double seconds = 0;
    while (at + 4 <= b.size()) {
        size_t length = 0;
        double frameSeconds = 0;
        if (Mp3Frame(b, at, length, frameSeconds)) {
            seconds += frameSeconds;
            at += length;
        } else {
            ++at;
        }
    }
    return MixerBytes(seconds);
}

}  // namespace

long long DecodedSoundBytes(const std::vector<uint8_t>& bytes) {
    // A RIFF file cut before its chunks holds no sound.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return WavBytes(bytes);
    size_t length = 0;
    double seconds = 0;
    const bool id3 = bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0;
    if (id3 || Mp3Frame(bytes, 0, length, seconds)) return Mp3Bytes(bytes);
    return -1;
}
