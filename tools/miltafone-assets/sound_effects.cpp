/*
 * Synthesises the game's sound effects. Each effect function makes a Sound at 22050 samples per
 * second with a length in seconds, then layers Voices onto it with Play at given start times and
 * lengths. Every effect ends by passing its Sound through Finish, which evens out loudness across
 * effects. Tone, Sweep and Noise fill in a Voice that a caller may adjust field by field before
 * playing it. EventEffects pairs each effect function with a wav path. MakeClearFanfare builds a
 * longer piece at 44100 per second and ends with Normalize instead of Finish.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRate = 22050;

Voice Tone(Wave wave, double hz, double decay, double volume) {
    Voice v;
    v.wave = wave;
    v.startHz = v.endHz = hz;
    v.decay = decay;
    v.volume = volume;
    // Only square and saw voices get this default lowpass; Noise sets its own below.
    if (wave == Wave::kSquare || wave == Wave::kSaw) v.lowpassHz = 7000;  // softer edges, less aliasing
    return v;
}

Voice Sweep(Wave wave, double fromHz, double toHz, double decay, double volume) {
    Voice v = Tone(wave, fromHz, decay, volume);
    v.endHz = toHz;
    return v;
}

Voice Noise(double lowpass, double highpass, double decay, double volume, uint32_t seed) {
    // Noise calls Tone only for the shared defaults; the band comes from the lowpass and highpass
    // set afterwards. Each call site passes its own seed, so two noise layers in one effect
    // differ.
    Voice v = Tone(Wave::kNoise, 20000, decay, volume);
    v.lowpassHz = lowpass;
    v.highpassHz = highpass;
    v.noiseSeed = seed;
    return v;
}

// Brings every effect to a similar loudness (RMS), without letting its peak pass 0.85.
Sound Finish(Sound s, double loudness = 0.17) {
    // Scales the samples so their RMS equals loudness. With an RMS of 0.05 and the default 0.17,
    // the gain is 3.4, so a peak of 0.3 becomes 1.02, which then triggers Normalize to 0.85. An
    // empty or silent sound has an RMS of 0 and is left unscaled, which avoids a division by zero.
    double sum = 0;
    for (float v : s.samples) sum += double(v) * v;
    double rms = s.samples.empty() ? 0 : std::sqrt(sum / s.samples.size());
    if (rms > 0)
        for (float& v : s.samples) v = static_cast<float>(v * loudness / rms);
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::abs(v));
    if (peak > 0.85f) Normalize(s, 0.85);
    FadeEdges(s, 0.002);
    return s;
}

// 1: an enemy's blaze: a blast of fire with a low thump.
Sound Gun() {
    Sound s(kRate, 0.5);
    Voice roar = Noise(5000, 200, 0.16, 0.9, 1);
    Play(s, 0, 0.5, roar);
    Voice body = Noise(900, 60, 0.22, 0.7, 2);
    Play(s, 0.01, 0.48, body);
    Play(s, 0, 0.25, Sweep(Wave::kSine, 160, 45, 0.08, 0.9));
    return Finish(s);
}

// 2: confirmation: a two-note coin.
Sound Coin() {
    Sound s(kRate, 0.42);
    // The first note has no decay and a 5 ms release and fills 0 to 0.07 s. The second starts
    // exactly where the first ends and fills the rest of the 0.42 s.
    Voice a = Tone(Wave::kSquare, 987.8, 0, 0.35);
    a.release = 0.005;
    Play(s, 0, 0.07, a);
    Voice b = Tone(Wave::kSquare, 1318.5, 0.12, 0.35);
    Play(s, 0.07, 0.35, b);
    return Finish(s, 0.16);
}

// 3: a laser catching the slime: a falling zap.
Sound LaserHit() {
    Sound s(kRate, 0.35);
    Voice zap = Sweep(Wave::kSaw, 2400, 180, 0.12, 0.6);
    zap.vibratoHz = 40;
    zap.vibratoDepth = 1.5;
    zap.lowpassHz = 6000;
    Play(s, 0, 0.35, zap);
    Play(s, 0, 0.3, Sweep(Wave::kSquare, 1200, 90, 0.1, 0.3));
    Play(s, 0, 0.08, Noise(8000, 1500, 0.03, 0.4, 3));
    return Finish(s);
}

// 4: falling down a hole: a descending whistle and a soft landing.
Sound Fall() {
    Sound s(kRate, 0.8);
    Voice whistle = Sweep(Wave::kTriangle, 1400, 160, 0, 0.55);
    whistle.attack = 0.01;
    whistle.release = 0.05;
    whistle.vibratoHz = 7;
    whistle.vibratoDepth = 0.3;
    Play(s, 0, 0.62, whistle);
    Play(s, 0.62, 0.18, Sweep(Wave::kSine, 140, 50, 0.05, 0.8));
    Play(s, 0.62, 0.15, Noise(700, 40, 0.04, 0.5, 4));
    return Finish(s);
}

// 5: a slime hardening into a block: crystals forming.
Sound Freeze() {
    Sound s(kRate, 0.7);
    const double notes[5] = {1568, 2093, 2637, 3136, 4186};
    // Each note starts 0.05 s after the previous one and is shortened by the same amount, so all
    // five end at 0.7 s, the sound's end. For example, note 4 starts at 0.2 s and lasts 0.5 s.
    for (int i = 0; i < 5; ++i) Play(s, 0.05 * i, 0.7 - 0.05 * i, Tone(Wave::kTriangle, notes[i], 0.15, 0.3));
    Voice frost = Noise(12000, 4000, 0.25, 0.25, 5);
    frost.attack = 0.12;
    Play(s, 0, 0.7, frost);
    Play(s, 0, 0.12, Sweep(Wave::kSine, 300, 120, 0.05, 0.5));
    return Finish(s);
}

// 6: the hardening mode toggled: a double click.
Sound Click() {
    Sound s(kRate, 0.12);
    // Two clicks, at 0 and 0.05 s, each a noise burst plus a tone; the second click's tone is the
    // higher one.
    for (double at : {0.0, 0.05}) {
        Play(s, at, 0.03, Noise(9000, 1200, 0.006, 0.9, 6));
        Play(s, at, 0.03, Tone(Wave::kSquare, at == 0 ? 1800 : 2400, 0.008, 0.4));
    }
    return Finish(s, 0.14);
}

// 7: a door moving: motor hum and a clunk.
Sound DoorMachine() {
    Sound s(kRate, 0.45);
    Voice hum = Tone(Wave::kSquare, 110, 0, 0.25);
    hum.lowpassHz = 900;
    hum.release = 0.05;
    hum.tremoloHz = 30;
    hum.tremoloDepth = 0.5;
    Play(s, 0, 0.3, hum);
    Voice slide = Noise(1500, 200, 0, 0.35, 7);
    slide.release = 0.05;
    Play(s, 0, 0.3, slide);
    Play(s, 0.3, 0.15, Sweep(Wave::kSine, 120, 60, 0.04, 0.9));
    Play(s, 0.3, 0.08, Noise(3000, 300, 0.02, 0.6, 8));
    return Finish(s);
}

// 8: entering a warp: a rising, wobbling sweep.
Sound Warp() {
    Sound s(kRate, 0.8);
    Voice rise = Sweep(Wave::kSine, 220, 1760, 0, 0.5);
    rise.attack = 0.05;
    rise.release = 0.12;
    rise.vibratoHz = 14;
    rise.vibratoDepth = 2;
    Play(s, 0, 0.66, rise);
    // The second layer copies rise, keeping its attack, release and vibrato, and changes only
    // pitch, wave and volume. Its range of 330 to 2640 is 1.5 times that of rise, and starting
    // 0.04 s later with length 0.62 it still ends at 0.66 s.
    Voice second = rise;
    second.startHz = 330;
    second.endHz = 2640;
    second.wave = Wave::kTriangle;
    second.volume = 0.25;
    Play(s, 0.04, 0.62, second);
    Voice air = Noise(6000, 800, 0, 0.2, 9);
    air.attack = 0.3;
    air.release = 0.1;
    Play(s, 0, 0.66, air);
    return Finish(s);
}

// 9: a switch turned: a bright two-step blip.
Sound SwitchOn() {
    Sound s(kRate, 0.16);
    Voice a = Tone(Wave::kSquare, 660, 0, 0.35);
    a.duty = 0.25;
    a.release = 0.004;
    Play(s, 0, 0.05, a);
    Voice b = Tone(Wave::kSquare, 990, 0.05, 0.35);
    b.duty = 0.25;
    Play(s, 0.05, 0.11, b);
    return Finish(s, 0.14);
}

// 10: power up (spare): a rising arpeggio.
Sound PowerUp() {
    Sound s(kRate, 0.5);
    const double notes[6] = {523.3, 659.3, 784, 1046.5, 1318.5, 1568};
    for (int i = 0; i < 6; ++i) {
        Voice v = Tone(Wave::kSquare, notes[i], 0.06, 0.3);
        v.duty = 0.25;
        Play(s, 0.05 * i, 0.2, v);
    }
    return Finish(s, 0.15);
}

// 11: a push (spare): a short low thud.
Sound Push() {
    Sound s(kRate, 0.2);
    Play(s, 0, 0.2, Sweep(Wave::kSine, 180, 70, 0.05, 0.9));
    Play(s, 0, 0.1, Noise(1200, 80, 0.03, 0.5, 11));
    return Finish(s);
}

// 12: giving up: a deflating puff.
Sound GiveUp() {
    Sound s(kRate, 0.55);
    Voice puff = Sweep(Wave::kSaw, 420, 130, 0, 0.5);
    puff.lowpassHz = 1200;
    puff.attack = 0.02;
    puff.release = 0.08;
    puff.vibratoHz = 22;
    puff.vibratoDepth = 0.8;
    Play(s, 0, 0.45, puff);
    Voice air = Noise(2500, 300, 0.15, 0.3, 12);
    Play(s, 0, 0.5, air);
    return Finish(s);
}

// 13: a potion: a bell chime of two notes.
Sound PotionChime() {
    Sound s(kRate, 0.9);
    // Two strikes 0.12 s apart, each made of a fundamental, a partial at 2.76 times it and a
    // triangle an octave below. The second strike's 0.78 s fundamental ends at 0.9 s, the sound's
    // end.
    for (int i = 0; i < 2; ++i) {
        double hz = i == 0 ? 1046.5 : 1568;
        Play(s, 0.12 * i, 0.78, Tone(Wave::kSine, hz, 0.25, 0.45));
        Play(s, 0.12 * i, 0.5, Tone(Wave::kSine, hz * 2.76, 0.08, 0.15));  // the bell's bright partial
        Play(s, 0.12 * i, 0.6, Tone(Wave::kTriangle, hz * 0.5, 0.2, 0.15));
    }
    return Finish(s);
}

// 14: a pressure plate: a low click and a tone.
Sound PlateClick() {
    Sound s(kRate, 0.15);
    Play(s, 0, 0.03, Noise(4000, 300, 0.008, 0.7, 14));
    Voice t = Sweep(Wave::kSquare, 440, 330, 0.04, 0.35);
    t.duty = 0.3;
    Play(s, 0.01, 0.14, t);
    return Finish(s, 0.13);
}

// 15: one more slime, or a stage of an area cleared: a cheerful rising run.
Sound OneUp() {
    Sound s(kRate, 0.6);
    const double notes[4] = {784, 987.8, 1174.7, 1568};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.07 s apart, and the first three are 0.1 s blips. The last, at 0.21 s,
        // lasts 0.39 s with a longer decay and ends at 0.6 s, the sound's end.
        Voice v = Tone(Wave::kSquare, notes[i], i == 3 ? 0.15 : 0.05, 0.32);
        v.duty = 0.25;
        Play(s, 0.07 * i, i == 3 ? 0.39 : 0.1, v);
    }
    return Finish(s, 0.15);
}

// 17: back / close: a soft falling blip.
Sound Cancel() {
    Sound s(kRate, 0.12);
    Voice v = Sweep(Wave::kTriangle, 700, 420, 0.04, 0.6);
    Play(s, 0, 0.12, v);
    return Finish(s, 0.12);
}

// 18: the list folding: a mechanical shuffle.
Sound ListFold() {
    Sound s(kRate, 0.22);
    for (int i = 0; i < 3; ++i) Play(s, 0.05 * i, 0.05, Noise(5000, 800, 0.012, 0.6, 18 + i));
    Play(s, 0.12, 0.1, Tone(Wave::kSquare, 520, 0.03, 0.25));
    return Finish(s, 0.13);
}

// 19: the cursor: a tiny blip.
Sound CursorBlip() {
    Sound s(kRate, 0.06);
    Voice v = Tone(Wave::kSquare, 1250, 0.018, 0.4);
    v.duty = 0.25;
    Play(s, 0, 0.06, v);
    return Finish(s, 0.11);
}

// 20: a hidden item showing: a magic shimmer.
Sound ItemAppears() {
    Sound s(kRate, 0.7);
    Voice gliss = Sweep(Wave::kSine, 600, 2400, 0, 0.35);
    gliss.attack = 0.05;
    gliss.release = 0.25;
    gliss.vibratoHz = 9;
    gliss.vibratoDepth = 0.4;
    Play(s, 0, 0.4, gliss);
    for (int i = 0; i < 6; ++i)
        Play(s, 0.08 * i + 0.1, 0.25, Tone(Wave::kTriangle, 2093 + 300 * i, 0.06, 0.18));
    return Finish(s);
}

// 21: picking a hidden item: a little triumphant jingle.
Sound ItemPicked() {
    Sound s(kRate, 0.9);
    const double notes[5] = {784, 1046.5, 1318.5, 1568, 2093};
    for (int i = 0; i < 5; ++i) {
        Voice v = Tone(Wave::kTriangle, notes[i], i == 4 ? 0.25 : 0.08, 0.45);
        // The last note, at 0.3 s, rings for 0.6 s up to the 0.9 s end. Each note also gets a
        // quiet square an octave up with duty 0.125.
        Play(s, 0.075 * i, i == 4 ? 0.6 : 0.2, v);
        Voice sq = Tone(Wave::kSquare, notes[i] * 2, 0.04, 0.08);
        sq.duty = 0.125;
        Play(s, 0.075 * i, 0.12, sq);
    }
    return Finish(s);
}

// 22: a block dragged across the floor: grinding noise.
Sound Drag() {
    Sound s(kRate, 0.42);
    Voice grind = Noise(1400, 90, 0, 0.7, 22);
    grind.attack = 0.02;
    grind.release = 0.08;
    grind.tremoloHz = 28;
    grind.tremoloDepth = 0.6;
    Play(s, 0, 0.34, grind);
    Voice low = Tone(Wave::kSaw, 70, 0, 0.2);
    low.lowpassHz = 300;
    low.release = 0.06;
    Play(s, 0, 0.34, low);
    return Finish(s);
}

}  // namespace

const std::vector<EffectFile>& EventEffects() {
    // Built once, on the first call, as a function-local static; every call returns a reference to
    // the same vector.
    static const std::vector<EffectFile> effects = {
        {"sound/gun10.wav", Gun},           {"sound/coin04.wav", Coin},
        {"sound/cursor24.wav", LaserHit},   {"sound/fall06.wav", Fall},
        {"sound/freeze03.wav", Freeze},     {"sound/kachi33.wav", Click},
        {"sound/mecha14.wav", DoorMachine}, {"sound/noise13.wav", Warp},
        {"sound/on10.wav", SwitchOn},       {"sound/power07.wav", PowerUp},
        {"sound/push59_c.wav", Push},       {"sound/puu15.wav", GiveUp},
        {"sound/fm004.wav", PotionChime},   {"sound/on13_b.wav", PlateClick},
        {"sound/power11.wav", OneUp},       {"sound/cursor00_a.wav", Cancel},
        {"sound/mecha32.wav", ListFold},    {"sound/cursor37.wav", CursorBlip},
        {"sound/push48.wav", ItemAppears},  {"sound/power22.wav", ItemPicked},
        {"sound/drag01.wav", Drag},
    };
    return effects;
}

Sound MakeClearFanfare() {
    const int rate = 44100;
    Sound s(rate, 3.2);
    // Times are counted in beats of 0.15 s. The melody steps land at beats 0, 1, 2, 3, 5 and 6,
    // and the last G6 holds for 10 beats, from 0.9 s to 2.4 s. The length of 3.2 s leaves room for
    // the 0.6 s chord release after that.
    const double beat = 0.15;
    struct Step {
        double at, len;
        const char* note;
    };
    const Step melody[] = {{0, 1, "G5"}, {1, 1, "C6"}, {2, 1, "E6"},
                           {3, 2, "G6"}, {5, 1, "E6"}, {6, 10, "G6"}};
    for (const Step& m : melody) {
        Voice lead = Tone(Wave::kSquare, NoteHz(m.note), 0, 0.3);
        lead.duty = 0.25;
        lead.release = 0.25;
        lead.vibratoHz = 6;
        lead.vibratoDepth = 0.25;
        lead.vibratoDelay = 0.2;
        Play(s, m.at * beat, m.len * beat, lead);
        Voice brass = Tone(Wave::kSaw, NoteHz(m.note) / 2, 0, 0.18);
        brass.lowpassHz = 2500;
        brass.release = 0.25;
        Play(s, m.at * beat, m.len * beat, brass);
    }
    for (const char* n : {"C4", "E4", "G4", "C5"}) {
        Voice chord = Tone(Wave::kSaw, NoteHz(n), 0, 0.12);
        chord.lowpassHz = 1800;
        chord.attack = 0.02;
        chord.release = 0.6;
        Play(s, 6 * beat, 10 * beat, chord);
    }
    Voice bass = Tone(Wave::kTriangle, NoteHz("C3"), 0, 0.5);
    bass.release = 0.5;
    Play(s, 6 * beat, 10 * beat, bass);
    // Four drum hits 1.5 beats apart, at 0, 0.225, 0.45 and 0.675 s, all before the held chord
    // starts at 0.9 s.
    for (int i = 0; i < 4; ++i) {
        Play(s, i * 1.5 * beat, 0.3, Sweep(Wave::kSine, 150, 45, 0.09, 0.6));
        Play(s, i * 1.5 * beat, 0.2, Noise(9000, 5000, 0.03, 0.2, 30 + i));
    }
    Play(s, 6 * beat, 1.2, Noise(12000, 3000, 0.45, 0.3, 40));  // cymbal
    // Normalizes the peak to 0.85 rather than matching RMS as Finish does, so the fanfare's level
    // is set by its loudest sample.
    Normalize(s, 0.85);
    FadeEdges(s, 0.01);
    return s;
}
