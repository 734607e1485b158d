/*
 * Composes the music as text and renders it to sound. Each Make function fills a Song with tempo,
 * bar count, chords, an eighth-note melody and per-bar drum and bass patterns, then hands it to
 * Render. Render allocates a buffer exactly as long as the bars, mixes the drums, the chord pad,
 * bass and arpeggio, and the lead melody into it through Play, and normalises last. Every part
 * reads the Song only, so the parts can be mixed in any order.
 */
#include "music.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sample rate of every rendered song.
constexpr int kRate = 44100;

// The drum strings are read at steps 0..15 and the bass string at steps 0..7 with no bounds check,
// so each must be at least that long; chords may be shorter than bars and then repeat.
struct Song {
    double bpm;
    int bars;
    std::vector<std::string> chords;  // one per bar: "C", "Am", "F#m", "Bb", ...
    std::string melody;               // notes in eighths: "E5 G5 C6:2 r:2"
    std::string kick, snare, hat;     // sixteen steps per bar, 'x' a hit, repeated every bar
    std::string bassRhythm;           // eight steps per bar: 'x' root, 'o' octave, 'f' fifth
    bool arpeggio = false;            // sixteenth arpeggios of the chord
    Wave leadWave = Wave::kSquare;
    double leadDuty = 0.25;
    double leadVolume = 0.22;
};

// Four beats of 60 / bpm seconds: at 120 bpm a bar lasts 2 s, at 80 bpm 3 s.
double BarSeconds(const Song& s) { return 240.0 / s.bpm; }

// The chord's notes (root, third, fifth) as semitones above C of octave 0.
std::vector<int> ChordNotes(const std::string& name) {
    // Semitones of the letters A..G above C, indexed by the letter minus 'A'; the name must start
    // with a capital A..G.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};
    int root = kSemis[name[0] - 'A'];
    size_t i = 1;
    // A sharp or flat can push the root to -1 or 12; SemiHz accepts any integer, so no wrap is
    // needed. "F#m" gives root 6 and notes {6, 9, 13}.
    if (i < name.size() && name[i] == '#')
        root += 1, ++i;
    else if (i < name.size() && name[i] == 'b')
        root -= 1, ++i;
    bool minor = i < name.size() && name[i] == 'm';
    return {root, root + (minor ? 3 : 4), root + 7};
}

double SemiHz(int semitone, int octave) {
    // MIDI numbering, in which A of octave 4 is 69: SemiHz(9, 4) = 12 * 5 + 9 = 69, which gives
    // 440 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Drums(Sound& out, const Song& s) {
    // The drum grid is sixteenths; at 120 bpm each step is 0.125 s.
    double step = BarSeconds(s) / 16;
    for (int bar = 0; bar < s.bars; ++bar)
        for (int i = 0; i < 16; ++i) {
            double t = (bar * 16 + i) * step;
            // The last bar of every phrase of four ends with a short snare fill into the next.
            bool fill = bar % 4 == 3 && i >= 12 && !s.snare.empty() && s.snare.find('x') != std::string::npos;
            // Bars that close eight (7, 15) fill steps 12..15, the others only 14 and 15; the
            // volume grows from 0.2 at step 12 to 0.32 at step 15.
            if (fill && (bar % 8 == 7 || i >= 14)) {
                Voice n;
                n.wave = Wave::kNoise;
                n.startHz = n.endHz = 20000;
                n.decay = 0.05;
                n.lowpassHz = 6000;
                n.highpassHz = 500;
                n.volume = 0.2 + 0.04 * (i - 12);
                // Seeds of the fill start at 500, above the snare's 1..256 and below the hat's
                // 1000 for a 16-bar song, so no two noise hits share a pattern.
                n.noiseSeed = 500 + bar * 16 + i;
                Play(out, t, 0.15, n, true);
            }
            // A sine sweeping down from 150 to 42 Hz.
            if (s.kick[i] == 'x') {
                Voice k;
                k.wave = Wave::kSine;
                k.startHz = 150;
                k.endHz = 42;
                k.decay = 0.12;
                k.volume = 0.55;
                Play(out, t, 0.3, k, true);
            }
            if (s.snare[i] == 'x') {
                Voice n;
                n.wave = Wave::kNoise;
                n.startHz = n.endHz = 20000;
                n.decay = 0.07;
                n.lowpassHz = 7000;
                n.highpassHz = 600;
                n.volume = 0.32;
                n.noiseSeed = bar * 16 + i + 1;
                Play(out, t, 0.22, n, true);
                // A short triangle under the noise gives the snare a pitched body.
                Voice body;
                body.wave = Wave::kTriangle;
                body.startHz = 220;
                body.endHz = 150;
                body.decay = 0.05;
                body.volume = 0.22;
                Play(out, t, 0.12, body, true);
            }
            if (s.hat[i] == 'x' || s.hat[i] == 'o') {
                Voice h;
                h.wave = Wave::kNoise;
                h.startHz = h.endHz = 20000;
                // An 'o' step is an open hat: five times the decay and a little louder than a
                // closed 'x'.
                h.decay = s.hat[i] == 'o' ? 0.09 : 0.018;
                h.highpassHz = 7000;
                h.volume = s.hat[i] == 'o' ? 0.14 : 0.12;
                h.noiseSeed = 1000 + bar * 16 + i;
                Play(out, t, 0.25, h, true);
            }
        }
}

void Harmony(Sound& out, const Song& s) {
    double bar = BarSeconds(s), eighth = bar / 8;
    for (int b = 0; b < s.bars; ++b) {
        // Chords cycle: with 16 bars and 16 chords each bar has its own, with fewer they repeat.
        std::vector<int> notes = ChordNotes(s.chords[b % s.chords.size()]);
        double start = b * bar;
        // A soft pad holding the chord.
        for (int n : notes) {
            // Each chord note is played twice, 0.3 % flat and sharp, and the two copies beat
            // against each other.
            for (double detune : {0.997, 1.003}) {
                Voice pad;
                pad.wave = Wave::kSaw;
                pad.startHz = pad.endHz = SemiHz(n, 4) * detune;
                pad.attack = 0.12;
                pad.decay = 0;
                pad.release = 0.15;
                pad.lowpassHz = 1400;
                pad.volume = 0.035;
                // The pad stops 0.05 s before the bar ends, before the next chord's pad starts.
                Play(out, start, bar - 0.05, pad, true);
            }
        }
        // The bass on its rhythm.
        for (int i = 0; i < 8; ++i) {
            char c = s.bassRhythm[i];
            if (c == '.') continue;
            // Any step not '.' sounds; 'f' adds a fifth and 'o' lifts to octave 3, every other
            // letter plays the root in octave 2. On Am, 'f' gives 9 + 7 = 16 in octave 2, MIDI 52.
            int semi = notes[0] + (c == 'f' ? 7 : 0);
            int octave = c == 'o' ? 3 : 2;
            Voice bass;
            bass.wave = Wave::kTriangle;
            bass.startHz = bass.endHz = SemiHz(semi, octave);
            bass.attack = 0.004;
            bass.decay = 0.18;
            bass.volume = 0.42;
            Play(out, start + i * eighth, eighth * 0.95, bass, true);
            // A quiet low-passed square copy of the same bass note, started together with it.
            Voice edge = bass;
            edge.wave = Wave::kSquare;
            edge.duty = 0.5;
            edge.lowpassHz = 700;
            edge.volume = 0.08;
            Play(out, start + i * eighth, eighth * 0.9, edge, true);
        }
        if (s.arpeggio) {
            double sixteenth = bar / 16;
            for (int i = 0; i < 16; ++i) {
                static const int kOrder[4] = {0, 1, 2, 1};
                // Root, third, fifth, third, with steps 4..7 and 12..15 an octave higher.
                int semi = notes[kOrder[i % 4]] + (i % 8 >= 4 ? 12 : 0);
                Voice arp;
                arp.wave = Wave::kSquare;
                arp.duty = 0.125;
                arp.startHz = arp.endHz = SemiHz(semi, 5);
                arp.decay = 0.05;
                arp.volume = 0.05;
                Play(out, start + i * sixteenth, sixteenth, arp, true);
            }
        }
    }
}

void Melody(Sound& out, const Song& s) {
    double eighth = BarSeconds(s) / 8;
    std::istringstream in(s.melody);
    std::string token;
    double at = 0;
    // Whitespace-separated tokens "note:length", length in eighths and 1 when no colon is given.
    while (in >> token) {
        size_t colon = token.find(':');
        std::string note = token.substr(0, colon);
        // std::stoi throws when the text after the colon is not a number.
        int length = colon == std::string::npos ? 1 : std::stoi(token.substr(colon + 1));
        double hz = NoteHz(note.c_str());
        // A token for which NoteHz gives no positive pitch, such as the "r" rests, only advances
        // the time.
        if (hz > 0) {
            Voice lead;
            lead.wave = s.leadWave;
            lead.duty = s.leadDuty;
            lead.startHz = lead.endHz = hz;
            lead.attack = 0.006;
            lead.decay = 0;
            lead.release = 0.06;
            lead.volume = s.leadVolume;
            lead.vibratoHz = 5.5;
            lead.vibratoDepth = 0.18;
            lead.vibratoDelay = 0.18;
            lead.lowpassHz = 5000;  // tames the aliasing of the naive square
            // The note sounds for 90 % of its slot: "C6:2" at 120 bpm lasts 0.45 s of its 0.5 s.
            Play(out, at, length * eighth * 0.9, lead, true);
            // A quiet echo an eighth later widens the line.
            Voice echo = lead;
            // The echo copies every setting of the lead at 28 % of its volume.
            echo.volume *= 0.28;
            Play(out, at + eighth * 1.5, length * eighth * 0.9, echo, true);
        }
        // Time advances by the full length whether or not a note sounded.
        at += length * eighth;
    }
}

Sound Render(const Song& s) {
    // Length is bars times the bar: 16 bars at 120 bpm give 32 s.
    Sound out(kRate, BarSeconds(s) * s.bars);
    Drums(out, s);
    Harmony(out, s);
    Melody(out, s);
    // Runs after all three parts, on the complete mix.
    Normalize(out, 0.78);
    return out;
}

}  // namespace

// 120 bpm, 16 bars, 32 s; square lead at the Song defaults.
Sound MakeSelectTheme() {
    Song s;
    s.bpm = 120;
    s.bars = 16;
    s.chords = {"C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "C"};
    s.melody =
        "E5 G5 C6:2 B5 G5 E5:2  A5:2 G5 E5 C5:2 E5 G5  F5 A5 C6:2 A5 F5 A5 C6  B5:3 A5 G5:4 "
        "E5 G5 C6:2 D6 C6 B5 G5  A5:2 C6:2 E6:2 D6 C6  D6:2 C6 A5 F5:2 A5 B5  C6:4 r:2 G5 B5 "
        "A5 C6 F6:2 E6 D6 C6:2  B5 D6 G6:2 F6 E6 D6:2  E6:2 B5 G5 E5:2 G5 B5  C6:3 B5 A5:4 "
        "F5 A5 C6 F6 E6 C6 A5 C6  D6 B5 G5 B5 D6:2 F6:2  E6:2 D6 C6 G5:2 E5 G5  C6:6 r:2";
    s.kick = "x.......x.x.....";
    s.snare = "....x.......x...";
    // Closed hats on the eighths, with the last sixteenth open.
    s.hat = "x.x.x.x.x.x.x.xo";
    s.bassRhythm = "x.oxx.ox";
    return Render(s);
}

// 100 bpm makes a 2.4 s bar and 38.4 s in all; arpeggios on and a louder triangle lead.
Sound MakeLabTheme() {
    Song s;
    s.bpm = 100;
    s.bars = 16;
    s.chords = {"Am", "F", "C", "G", "Am", "F", "E", "E", "Dm", "Am", "Dm", "E", "F", "G", "Am", "Am"};
    s.melody =
        "A4:2 C5 E5 A5:3 G5  F5:2 E5 C5 A4:4  G4 C5 E5 G5 E5:2 D5 C5  D5:6 r:2 "
        "A4:2 C5 E5 A5:2 B5 C6  A5:2 G5 F5 E5:2 C5 D5  E5:2 G#5 B5 E6:2 D6 B5  G#5:4 E5:2 r:2 "
        "F5:2 E5 D5 A4:2 D5 F5  E5:3 C5 A4:4  D5 F5 A5 D6 C6:2 A5 F5  G#5:3 A5 B5:4 "
        "C6:2 A5 F5 C5:2 F5 A5  B5:2 G5 D5 B4:2 D5 G5  A5:3 G5 E5:2 C5 E5  A4:6 r:2";
    s.kick = "x.....x...x.....";
    s.snare = "....x.......x...";
    s.hat = "..x...x...x...x.";
    s.bassRhythm = "x..x..x.";
    s.arpeggio = true;
    s.leadWave = Wave::kTriangle;
    s.leadVolume = 0.34;
    return Render(s);
}

// 124 bpm with a hat on every sixteenth and a square lead of duty 0.5.
Sound MakeZigzagTheme() {
    Song s;
    s.bpm = 124;
    s.bars = 16;
    s.chords = {"Em", "C", "D", "B", "Em", "C", "Am", "B", "C", "D", "Em", "Em", "C", "D", "B", "B"};
    s.melody =
        "E5 B5 G5 B5 E6:2 D6 B5  C6 G5 E5 G5 C6:2 B5 G5  D6 A5 F#5 A5 D6:2 E6 F#6  D#6:4 B5:2 F#5 A5 "
        "G5 E5 B5 G5 E6 B5 G6:2  E6 C6 G5 C6 E6:2 D6 C6  C6:2 A5 E5 A5 C6 E6 D6  D#6:2 F#6:2 B5:4 "
        "E6:3 D6 C6:2 G5:2  F#6:3 E6 D6:2 A5:2  G6:2 F#6 E6 B5:2 E6 G6  F#6 E6 D6 B5 E6:4 "
        "C6 E6 G6 E6 C6 G5 E5 G5  D6 F#6 A6 F#6 D6 A5 F#5 A5  B5:2 D#6:2 F#6:2 A6:2  B6:4 A6 F#6 D#6 B5";
    s.kick = "x..x..x.x..x..x.";
    s.snare = "....x.......x..x";
    s.hat = "xxxxxxxxxxxxxxxx";
    s.bassRhythm = "xxoxxxox";
    s.leadDuty = 0.5;
    s.leadVolume = 0.18;
    return Render(s);
}

// 80 bpm, 12 bars of 3 s, 36 s in all.
Sound MakeClosingTheme() {
    Song s;
    s.bpm = 80;
    s.bars = 12;
    s.chords = {"F", "C", "Dm", "Bb", "F", "Gm", "C", "C", "Bb", "C", "F", "F"};
    s.melody =
        "A5:4 G5 F5 C5:2  E5:4 G5:2 C6:2  D6:3 C6 A5:2 F5:2  D5:6 r:2 "
        "C5 F5 A5:2 C6:3 A5  Bb5:2 A5 G5 D5:4  E5:2 G5:2 C6:2 Bb5 G5  E5:6 r:2 "
        "F5:2 Bb5:2 D6:3 C6  Bb5:2 A5 G5 E5:2 G5:2  A5:3 G5 F5:4  F5:4 C5:2 r:2";
    s.kick = "x.......x.......";
    // No snare hits, so Drums also adds no fills to this song.
    s.snare = "................";
    s.hat = "x...x...x...x...";
    s.bassRhythm = "x...f...";
    s.arpeggio = true;
    s.leadWave = Wave::kTriangle;
    s.leadVolume = 0.36;
    return Render(s);
}
