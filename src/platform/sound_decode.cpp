#include "platform/sound_decode.h"

#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | b[at + i];
    return value;
}

long long HeldBytes(long long frames, int rate, int channels, SampleFormat format) {
    if (frames <= 0 || rate <= 0) return 0;
    const long long mixer = (frames * kMixerRate + rate - 1) / rate * kMixerBytesPerFrame;
    return std::max(mixer, frames * channels * BytesPerSample(format));
}

// The fmt chunk's sample layout when its samples are plain: PCM of 8, 16, 24 or 32 bits or 32-bit float,
// in one or two channels, also under WAVE_FORMAT_EXTENSIBLE with the PCM or float sub-format. Compressed
// kinds (ADPCM, a-law, mu-law) are not read; the game's sounds use none.
bool PlainSamples(const std::vector<uint8_t>& b, size_t body, size_t held, uint32_t& channels, uint32_t& rate,
                  uint32_t& blockAlign, uint32_t& bits, bool& isFloat) {
    static const uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (held < 16) return false;
    uint32_t format = Le(b, body, 2);
    channels = Le(b, body + 2, 2);
    rate = Le(b, body + 4, 4);
    blockAlign = Le(b, body + 12, 2);
    bits = Le(b, body + 14, 2);
    if (format == 0xFFFE) {
        // The extension's size, valid bits and channel mask, then the sub-format GUID.
        if (held < 40 || Le(b, body + 16, 2) < 22 ||
            std::memcmp(&b[body + 26], kSubFormatTail, sizeof kSubFormatTail) != 0) {
            return false;
        }
        format = Le(b, body + 24, 2);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    isFloat = format == 3 && bits == 32;
    return (pcm || isFloat) && (channels == 1 || channels == 2) && rate > 0 && rate <= INT_MAX &&
           blockAlign == channels * bits / 8;
}

// The samples of a data chunk, as far as the file holds them, read piece by piece against the bound.
SoundDecodeResult ReadWavSamples(const std::vector<uint8_t>& b, size_t at, size_t held, uint32_t bits,
                                 uint32_t blockAlign, long long boundBytes, DecodedSound& out) {
    constexpr size_t kPieceFrames = 1 << 16;
    const size_t frames = held / blockAlign;
    const size_t fileBytes = bits / 8;
    const size_t outBytes = static_cast<size_t>(BytesPerSample(out.format));
    for (size_t done = 0; done < frames;) {
        const size_t piece = std::min(kPieceFrames, frames - done);
        if (HeldBytes(static_cast<long long>(done + piece), out.rate, out.channels, out.format) >
            boundBytes) {
            return SoundDecodeResult::kTooLong;
        }
        const size_t count = piece * out.channels;
        size_t write = out.samples.size();
        out.samples.resize(write + count * outBytes);
        for (size_t i = 0; i < count; ++i, at += fileBytes, write += outBytes) {
            // 24-bit samples take the top three bytes of 32.
            const uint32_t value = bits == 24 ? Le(b, at, 3) << 8 : Le(b, at, static_cast<int>(fileBytes));
            if (outBytes == 1) {
                out.samples[write] = static_cast<uint8_t>(value);
            } else if (outBytes == 2) {
                const uint16_t sample = static_cast<uint16_t>(value);
                std::memcpy(&out.samples[write], &sample, 2);
            } else {
                std::memcpy(&out.samples[write], &value, 4);
            }
        }
        done += piece;
    }
    return SoundDecodeResult::kDecoded;
}

// The first fmt chunk and the first data chunk after it.
SoundDecodeResult DecodeWav(const std::vector<uint8_t>& b, long long boundBytes, DecodedSound& out) {
    uint32_t channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool isFloat = false;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        const size_t held = b.size() - body < size ? b.size() - body : size;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && !haveFormat) {
            if (!PlainSamples(b, body, held, channels, rate, blockAlign, bits, isFloat)) {
                return SoundDecodeResult::kNotSound;
            }
            haveFormat = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!haveFormat) return SoundDecodeResult::kNotSound;
            out.rate = static_cast<int>(rate);
            out.channels = static_cast<int>(channels);
            out.format = isFloat      ? SampleFormat::kF32
                         : bits == 8  ? SampleFormat::kU8
                         : bits == 16 ? SampleFormat::kS16
                                      : SampleFormat::kS32;
            return ReadWavSamples(b, body, held, bits, blockAlign, boundBytes, out);
        }
        at = body + size + (size & 1);
        if (at < body) break;
    }
    return SoundDecodeResult::kDecoded;  // no sound in it
}

struct Mpg123Handle {
    mpg123_handle* handle = nullptr;
    ~Mpg123Handle() {
        if (handle) mpg123_delete(handle);
    }
};

// libmpg123 fed from memory a piece at a time, giving 16-bit samples at the stream's own rate and
// channels. A change of format inside the stream ends the sound there.
SoundDecodeResult DecodeMp3(const std::vector<uint8_t>& bytes, long long boundBytes, DecodedSound& out) {
    static const bool initialized = mpg123_init() == MPG123_OK;
    if (!initialized) return SoundDecodeResult::kNotSound;
    Mpg123Handle mp3;
    mp3.handle = mpg123_new(nullptr, nullptr);
    if (!mp3.handle) return SoundDecodeResult::kNotSound;
    mpg123_handle* mh = mp3.handle;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(mh) != MPG123_OK) return SoundDecodeResult::kNotSound;

    constexpr size_t kFeedPiece = 64 << 10;
    unsigned char piece[16 << 10];
    size_t fed = 0;
    bool haveFormat = false;
    for (;;) {
        size_t got = 0;
        const int result = mpg123_read(mh, piece, sizeof piece, &got);
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            if (haveFormat && (rate != out.rate || channels != out.channels)) break;
            out.rate = static_cast<int>(rate);
            out.channels = channels;
            out.format = SampleFormat::kS16;
            haveFormat = true;
        }
        if (got > 0 && haveFormat) {
            const long long frames = static_cast<long long>(out.samples.size() + got) / (2 * out.channels);
            if (HeldBytes(frames, out.rate, out.channels, out.format) > boundBytes) {
                return SoundDecodeResult::kTooLong;
            }
            // Grown in steps no larger than the bound, which the samples never pass.
            const size_t needed = out.samples.size() + got;
            if (needed > out.samples.capacity()) {
                out.samples.reserve(
                    std::min(std::max(out.samples.capacity() * 2, needed), static_cast<size_t>(boundBytes)));
            }
            out.samples.insert(out.samples.end(), piece, piece + got);
        }
        if (result == MPG123_NEED_MORE) {
            if (fed == bytes.size()) break;
            const size_t size = std::min(kFeedPiece, bytes.size() - fed);
            if (mpg123_feed(mh, bytes.data() + fed, size) != MPG123_OK) break;
            fed += size;
        } else if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            break;  // the end, or damage the decoder cannot pass: the sound is what came before
        }
    }
    // A file that is no MP3 gives no frame; a tag with nothing after it is an empty sound.
    if (!haveFormat && (bytes.size() < 3 || std::memcmp(bytes.data(), "ID3", 3) != 0)) {
        return SoundDecodeResult::kNotSound;
    }
    return SoundDecodeResult::kDecoded;
}

}  // namespace

int BytesPerSample(SampleFormat format) {
    switch (format) {
        case SampleFormat::kU8:
            return 1;
        case SampleFormat::kS16:
            return 2;
        case SampleFormat::kS32:
        case SampleFormat::kF32:
            return 4;
    }
    return 1;
}

long long SoundFrames(const DecodedSound& sound) {
    if (sound.channels <= 0) return 0;
    return static_cast<long long>(sound.samples.size()) / (sound.channels * BytesPerSample(sound.format));
}

long long MixerBytes(const DecodedSound& sound) {
    if (sound.rate <= 0) return 0;
    return (SoundFrames(sound) * kMixerRate + sound.rate - 1) / sound.rate * kMixerBytesPerFrame;
}

long long HeldSoundBytes(const DecodedSound& sound) {
    return HeldBytes(SoundFrames(sound), sound.rate, sound.channels, sound.format);
}

SoundDecodeResult DecodeSound(const std::vector<uint8_t>& bytes, long long boundBytes, DecodedSound& out) {
    out = DecodedSound{};
    SoundDecodeResult result = SoundDecodeResult::kNotSound;
    // A RIFF file cut before its chunks holds no sound.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        result = DecodeWav(bytes, boundBytes, out);
    } else if (!bytes.empty()) {
        result = DecodeMp3(bytes, boundBytes, out);
    }
    // A refused sound keeps nothing of what was decoded.
    if (result != SoundDecodeResult::kDecoded) out = DecodedSound{};
    return result;
}
