// Sound files decoded to samples, with a bound on what the mixer will hold enforced while decoding: a
// short file can hold hours of sound at a low bit rate or a tiny sample rate, and no header tells that
// length as the decoder finds it.
#pragma once

#include <cstdint>
#include <vector>

// The mixer's format every sound is converted to: 44.1 kHz, two channels of 16 bits.
constexpr int kMixerRate = 44100;
constexpr int kMixerBytesPerFrame = 2 * 2;
constexpr long long kMixerBytesPerSecond = kMixerRate * kMixerBytesPerFrame;
// Four and three quarter minutes of sound in the mixer's format; one sound may take no more.
constexpr long long kMostSoundBytes = 48LL << 20;
// All loaded sounds together: the shipped ones take about a fifth of it.
constexpr long long kAllSoundsBytes = 128LL << 20;

// Samples as the file holds them, in the machine's byte order; 24-bit ones are widened to 32 bits.
enum class SampleFormat { kU8, kS16, kS32, kF32 };

struct DecodedSound {
    int rate = 0;      // frames per second
    int channels = 0;  // 1 or 2, interleaved
    SampleFormat format = SampleFormat::kS16;
    std::vector<uint8_t> samples;
};

int BytesPerSample(SampleFormat format);
long long SoundFrames(const DecodedSound& sound);
// Bytes of the sound once converted to the mixer's format (its frames at 44.1 kHz, rounded up).
long long MixerBytes(const DecodedSound& sound);
// What loading the sound holds: the mixer's bytes, or the samples as decoded while they are converted
// when those are the larger.
long long HeldSoundBytes(const DecodedSound& sound);

enum class SoundDecodeResult {
    kDecoded,   // also a WAV or an MP3 with no sound in it
    kNotSound,  // neither a WAV of plain samples nor an MP3 that decodes
    kTooLong,   // decoding stopped where it would have held more than the bound
};

// A WAV (RIFF) of PCM of 8, 16, 24 or 32 bits or 32-bit float in one or two channels (also under
// WAVE_FORMAT_EXTENSIBLE), or an MP3 through libmpg123. Decoding stops and refuses the sound the moment
// HeldSoundBytes would pass boundBytes.
SoundDecodeResult DecodeSound(const std::vector<uint8_t>& bytes, long long boundBytes, DecodedSound& out);
