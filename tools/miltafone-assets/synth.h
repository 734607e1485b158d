// A tiny synthesiser: oscillators, envelopes and noise into float buffers, and 16-bit WAV output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

struct Sound {
    int rate = 22050;
    std::vector<float> samples;

    Sound(int sampleRate, double seconds)
        : rate(sampleRate), samples(static_cast<size_t>(seconds * sampleRate)) {}
    double Seconds() const { return double(samples.size()) / rate; }
};

// One voice: frequency glides exponentially from startHz to endHz; the envelope rises linearly over
// attack seconds and falls exponentially with the decay time constant (0: holds until the end, then a
// short release). When wrap is set, samples past the end continue at the start (seamless loops).
struct Voice {
    Wave wave = Wave::kSquare;
    double startHz = 440, endHz = 440;
    double duty = 0.5;
    double attack = 0.005, decay = 0.2, release = 0.02;
    double volume = 0.5;
    double vibratoHz = 0, vibratoDepth = 0, vibratoDelay = 0;  // depth in semitones
    double lowpassHz = 0;                                      // one-pole low pass; 0 none
    double highpassHz = 0;                                     // one-pole high pass; 0 none
    double tremoloHz = 0, tremoloDepth = 0;
    uint32_t noiseSeed = 1;
};

void Play(Sound& sound, double start, double duration, const Voice& voice, bool wrap = false);
// Frequency of a note name such as "C5", "F#4", "Bb3"; 0 for a rest or an unknown name.
double NoteHz(const char* name);
// Scales the buffer so that its peak is the given level.
void Normalize(Sound& sound, double peak);
// Short fades at both ends against clicks.
void FadeEdges(Sound& sound, double seconds);
std::vector<uint8_t> EncodeWav(const Sound& sound);
