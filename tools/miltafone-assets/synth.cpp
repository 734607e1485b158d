/*
 * Renders notes into a float sample buffer and writes the result out as 16-bit mono PCM WAV. For
 * each sample of one note, Play glides the frequency, applies vibrato, advances a running phase,
 * takes a value from Oscillate, runs it through optional one-pole filters, scales it by envelope
 * and tremolo and adds it to the buffer, so repeated calls mix voices together. Normalize and
 * FadeEdges work on the mixed buffer, and EncodeWav clamps and quantises it last.
 */
#include "synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// phase is a running count of cycles, and only its fractional part matters. noise, held and
// lastPhase belong to the caller and carry the noise state from one sample to the next.
double Oscillate(Wave wave, double phase, double duty, uint32_t& noise, double& held, double& lastPhase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::kSine:
            return std::sin(kTwoPi * p);
        case Wave::kSquare:
            return p < duty ? 1.0 : -1.0;
        case Wave::kSaw:
            return 2 * p - 1;
        case Wave::kTriangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::kNoise:
            // A new random value each period: pitched noise, white at high rates.
            if (p < lastPhase) {
                // A 32-bit linear congruential step that wraps modulo 2^32. The top 24 bits, 0 to
                // 2^24 - 1, divided by 2^23 give 0 to 2, so held lies in [-1, 1).
                noise = noise * 1664525u + 1013904223u;
                held = double(noise >> 8) / double(1 << 23) - 1.0;
            }
            lastPhase = p;
            return held;
    }
    return 0;
}

}  // namespace

void Play(Sound& sound, double start, double duration, const Voice& v, bool wrap) {
    const int rate = sound.rate;
    const size_t total = sound.samples.size();
    if (total == 0) return;
    // A decaying voice ends after duration; a held one sustains for duration, then releases.
    double length = v.decay > 0 ? duration : duration + v.release;
    size_t count = static_cast<size_t>(length * rate);
    long first = static_cast<long>(std::lround(start * rate));
    double phase = 0;
    // Setting lastPhase to 1 makes the first noise sample draw a fresh value, because the fraction
    // p is always below 1.
    uint32_t noise = v.noiseSeed * 2654435761u + 12345u;
    double held = 0, lastPhase = 1, lowState = 0, highState = 0, highInput = 0;
    // One-pole coefficients. Example: a 2000 Hz low pass at 22050 Hz gives 1 - e^(-0.570), about
    // 0.43.
    double lowAlpha = v.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * v.lowpassHz / rate) : 1;
    double highAlpha = v.highpassHz > 0 ? std::exp(-kTwoPi * v.highpassHz / rate) : 0;
    double ratio = v.endHz / v.startHz;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        // Exponential glide that reaches endHz at t = duration and then holds it: from 440 to 880
        // Hz over 0.1 s, t = 0.05 s gives 440 * 2^0.5, about 622 Hz.
        double hz = v.startHz * std::pow(ratio, std::min(1.0, t / std::max(1e-6, duration)));
        if (v.vibratoDepth > 0 && t > v.vibratoDelay)
            hz *= std::pow(2.0, v.vibratoDepth / 12 * std::sin(kTwoPi * v.vibratoHz * (t - v.vibratoDelay)));
        phase += hz / rate;
        double s = Oscillate(v.wave, phase, v.duty, noise, held, lastPhase);
        if (v.lowpassHz > 0) {
            lowState += lowAlpha * (s - lowState);
            s = lowState;
        }
        if (v.highpassHz > 0) {
            // High-pass recurrence y[n] = a * (y[n-1] + x[n] - x[n-1]), which removes the slow
            // parts of the signal.
            double out = highAlpha * (highState + s - highInput);
            highInput = s;
            highState = out;
            s = out;
        }
        double env = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
        if (v.decay > 0) {
            env *= std::exp(-std::max(0.0, t - v.attack) / v.decay);
            double end = length - t;
            // The last 4 ms of a decaying voice ramp linearly to zero, so the cut at length does
            // not click.
            if (end < 0.004) env *= end / 0.004;
        } else if (t > duration) {
            // A held voice fades linearly after duration and reaches zero at duration + release.
            env *= std::max(0.0, 1 - (t - duration) / v.release);
        }
        if (v.tremoloDepth > 0) env *= 1 - v.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * v.tremoloHz * t));
        long index = first + static_cast<long>(i);
        if (wrap) {
            // The C++ remainder keeps the sign of the index, so a negative result is moved back
            // into the range 0 to total - 1.
            index %= static_cast<long>(total);
            if (index < 0) index += static_cast<long>(total);
        } else if (index < 0 || index >= static_cast<long>(total)) {
            // Without wrap, samples outside the buffer are dropped: a note starting before 0 keeps
            // only its tail.
            continue;
        }
        sound.samples[static_cast<size_t>(index)] += static_cast<float>(s * env * v.volume);
    }
}

double NoteHz(const char* name) {
    if (!name || !std::strchr("ABCDEFG", name[0])) return 0;
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // kSemis is indexed by the letter minus 'A'. Example "F#4": 5 + 1 = 6 and midi = 12 * 5 + 6 =
    // 66, so 440 * 2^(-3/12), about 370 Hz.
    int semi = kSemis[name[0] - 'A'];
    int i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // Only one digit is read for the octave.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    int octave = name[i] - '0';
    int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Normalize(Sound& sound, double peak) {
    float top = 0;
    for (float s : sound.samples) top = std::max(top, std::abs(s));
    // A silent buffer is left as it is.
    if (top <= 0) return;
    float k = static_cast<float>(peak / top);
    for (float& s : sound.samples) s *= k;
}

void FadeEdges(Sound& sound, double seconds) {
    // Each fade is capped at half the buffer, so the two fades never overlap.
    size_t n = std::min(sound.samples.size() / 2, static_cast<size_t>(seconds * sound.rate));
    for (size_t i = 0; i < n; ++i) {
        // The gain ramps from 0 up to (n - 1) / n, mirrored at the two ends.
        float k = float(i) / float(n);
        sound.samples[i] *= k;
        sound.samples[sound.samples.size() - 1 - i] *= k;
    }
}

std::vector<uint8_t> EncodeWav(const Sound& sound) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // Two bytes per sample.
    uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts the 36 header bytes that follow this field, plus the data.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sound.rate));
    // Byte rate and block align both count 2 bytes per frame, for 16-bit mono.
    u32(static_cast<uint32_t>(sound.rate * 2));
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (float s : sound.samples) {
        // Values are clamped to [-1, 1] before scaling, so -1 becomes -32767 and nothing wraps
        // around in the int16 cast.
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}
