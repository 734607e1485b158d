// Controls of the headless backend: scripted input, clock and drops; recorded sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class SoundEventKind { kPlay, kStop, kVolume };

struct SoundEvent {
    SoundEventKind kind;
    std::string path;  // the file the sound was loaded from
    int playType;      // for kPlay: 1 once, 3 looped
    int volume;        // for kVolume
};

// Keys held from now on (DirectInput scan codes), until changed; the game sees them at the next pump.
void HeadlessSetKeys(const uint8_t keys[256]);
void HeadlessSetKey(int scanCode, bool held);
void HeadlessReleaseAllKeys();
void HeadlessSetMouse(int x, int y, int buttons);
// The pointer moved to (x, y) and the buttons pressed and released again before the next pump.
void HeadlessClickMouse(int x, int y, int buttons);
// A path dropped onto the window, collected at the next pump while file dropping is enabled.
void HeadlessDropFile(const std::string& path);
// The next PumpWindowMessages reports a closed window, also when called before InitializeLibrary;
// ShutdownLibrary withdraws the request.
void HeadlessRequestClose();
// The clock starts at 1000000 ms, as the SDL clock does, and advances 1000/60 ms per presented frame
// (frame n at floor(n * 1000 / 60) past the start); setting it moves it to milliseconds, from where it
// goes on advancing. A restart of the kit keeps it.
void HeadlessSetClock(uint32_t milliseconds);
// Frames presented since InitializeLibrary.
int HeadlessPresentedFrames();
// Plays, stops and volume changes on live sound handles, oldest first. Sounds are decoded, never played: a
// looped play counts as playing until stopped, a single play until the next presented frame. The first 100000
// events since the last clear are kept.
const std::vector<SoundEvent>& HeadlessSoundEvents();
void HeadlessClearSoundEvents();
