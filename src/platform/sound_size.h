// How much memory a sound file takes once decoded for playing, told from its headers before any of it
// is decoded: a short file can hold hours of sound at a low bit rate or a tiny sample rate.
#pragma once

#include <cstdint>
#include <vector>

// The mixer's format every sound is decoded to: 44.1 kHz, two channels of 16 bits.
constexpr long long kMixerBytesPerSecond = 44100LL * 2 * 2;
// Four and three quarter minutes of sound in the mixer's format; one sound may take no more.
constexpr long long kMostSoundBytes = 48LL << 20;
// All loaded sounds together: the shipped ones take about a fifth of it.
constexpr long long kAllSoundsBytes = 128LL << 20;

// Bytes of the decoded sound for a WAV (RIFF) or MP3 file; -1 for anything else and for a file whose
// decoded length its headers do not tell (compressed WAV kinds, free-format MP3 frames), which is not
// played.
long long DecodedSoundBytes(const std::vector<uint8_t>& bytes);
