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

// Keys held from now on (DirectInput scan codes), until changed.
void HeadlessSetKeys(const uint8_t keys[256]);
void HeadlessSetKey(int scanCode, bool held);
void HeadlessReleaseAllKeys();
void HeadlessSetMouse(int x, int y, int buttons);
void HeadlessDropFile(const std::string& path);
// The next PumpWindowMessages reports a closed window.
void HeadlessRequestClose();
// The clock advances 1000/60 ms per presented frame unless set here.
void HeadlessSetClock(uint32_t milliseconds);
// Frames presented since InitializeLibrary.
int HeadlessPresentedFrames();
const std::vector<SoundEvent>& HeadlessSoundEvents();
void HeadlessClearSoundEvents();
