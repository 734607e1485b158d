#include "platform/sound_size.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | b[at + i];
    return value;
}

long long MixerBytes(double seconds) { return static_cast<long long>(seconds * kMixerBytesPerSecond) + 1; }

// The fmt chunk's sample format when the mixer's WAV loader decodes it sample for sample: PCM of 8, 16,
// 24 or 32 bits or 32-bit float, in one or two channels, also under WAVE_FORMAT_EXTENSIBLE with the PCM
// or float sub-format. Compressed kinds (ADPCM, a-law, mu-law) decode to more than their bytes by rules
// of their own; the game's sounds use none, so they are refused with anything else.
bool PlainSamples(const std::vector<uint8_t>& b, size_t body, size_t held, uint32_t& channels,
                  uint32_t& rate, uint32_t& blockAlign) {
    static const uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (held < 16) return false;
    uint32_t format = Le(b, body, 2);
    channels = Le(b, body + 2, 2);
    rate = Le(b, body + 4, 4);
    blockAlign = Le(b, body + 12, 2);
    const uint32_t bits = Le(b, body + 14, 2);
    if (format == 0xFFFE) {
        // The extension's size, valid bits and channel mask, then the sub-format GUID.
        if (held < 40 || Le(b, body + 16, 2) < 22 ||
            std::memcmp(&b[body + 26], kSubFormatTail, sizeof kSubFormatTail) != 0) {
            return false;
        }
        format = Le(b, body + 24, 2);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    return (pcm || flt) && (channels == 1 || channels == 2) && rate > 0 && blockAlign == channels * bits / 8;
}

// The first fmt chunk and the first data chunk after it; the data counts only as far as the file holds it.
long long WavBytes(const std::vector<uint8_t>& b) {
    uint32_t channels = 0, rate = 0, blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        const size_t held = b.size() - body < size ? b.size() - body : size;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && !haveFormat) {
            if (!PlainSamples(b, body, held, channels, rate, blockAlign)) return -1;
            haveFormat = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!haveFormat) return -1;
            const double frames = static_cast<double>(held / blockAlign);
            // The samples as read are held while they are converted: they count when they are the larger.
            return std::max(MixerBytes(frames / rate), static_cast<long long>(held));
        }
        at = body + size + (size & 1);
        if (at < body) break;
    }
    return 0;  // no sound in it
}

enum class Mp3Header {
    kNone,
    kFrame,
    // Free format: the frame's length is not in its header, only where the next one starts, so the sound's
    // length cannot be told.
    kFreeFormat,
};

// One MPEG audio frame header: its length in bytes and its length in seconds.
Mp3Header Mp3Frame(const std::vector<uint8_t>& b, size_t at, size_t& length, double& seconds) {
    static const int kBitrates[2][3][16] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    static const int kRates[3] = {44100, 48000, 32000};
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return Mp3Header::kNone;
    const int version = (b[at + 1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    const int layer = 3 - ((b[at + 1] >> 1) & 3);  // 0 layer I .. 2 layer III
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 3;
    if (version == 1 || layer == 3 || rateIndex == 3) return Mp3Header::kNone;
    const bool mpeg1 = version == 3;
    if (bitrateIndex == 0) return Mp3Header::kFreeFormat;
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer][bitrateIndex] * 1000;
    if (bitrate == 0) return Mp3Header::kNone;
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
    return length >= 4 ? Mp3Header::kFrame : Mp3Header::kNone;
}

// Every frame that can be found, passing over what is not one (tags, damage) byte by byte, as the decoder
// does. A free-format frame anywhere, or a leading tag that claims more than the file holds, leaves the
// length unknown: -1.
long long Mp3Bytes(const std::vector<uint8_t>& b) {
    size_t at = 0;
    if (std::memcmp(b.data(), "ID3", 3) == 0) {
        if (b.size() < 10) return 0;  // a tag cut short: no sound in it
        const bool footer = (b[5] & 0x10) != 0;
        at = 10 + (footer ? 10 : 0) +
             static_cast<size_t>((b[6] & 127) << 21 | (b[7] & 127) << 14 | (b[8] & 127) << 7 | (b[9] & 127));
        if (at > b.size()) return -1;
    }
    double seconds = 0;
    while (at + 4 <= b.size()) {
        size_t length = 0;
        double frameSeconds = 0;
        switch (Mp3Frame(b, at, length, frameSeconds)) {
            case Mp3Header::kFrame:
                seconds += frameSeconds;
                at += length;
                break;
            case Mp3Header::kFreeFormat:
                return -1;
            case Mp3Header::kNone:
                ++at;
                break;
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
    if (id3 || Mp3Frame(bytes, 0, length, seconds) == Mp3Header::kFrame) return Mp3Bytes(bytes);
    return -1;
}
