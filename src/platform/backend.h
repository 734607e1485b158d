// The seam between the kit and what shows, hears and feels: one backend is linked into each program
// (SDL for the game, headless for the runner, the tests and the tools).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_decode.h"

struct Surface;

// The millisecond clock's first reading. Like a machine's clock that has been running a while, it starts
// well past 0, so that a time stored as 0 lies far enough in the past from the very first frame.
constexpr uint32_t kClockStartMs = 1000000;

struct InputSnapshot {
    uint8_t keys[256] = {};  // DirectInput scan codes, 1 while held
    int mouseX = 0;          // picture coordinates
    int mouseY = 0;
    int mouseButtons = 0;  // bit 1 left, bit 2 right
    // Buttons pressed since the previous pump, released again or not: a click shorter than a frame
    // still counts as one frame held.
    int mousePressed = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window (or nothing, headless) for a picture of width x height. false on failure.
    virtual bool Open(int width, int height, const std::string& captionUtf8, bool resizable) = 0;
    virtual void SetCaption(const std::string& captionUtf8) = 0;
    virtual void SetResizable(bool resizable) = 0;
    virtual void Close() = 0;
    // Handles pending events, fills the input state and the dropped paths; false once the window closed.
    virtual bool Pump(InputSnapshot& input, std::vector<std::string>& droppedPaths) = 0;
    // Forgets a close that Pump reported: the window stays and the next close is reported anew.
    virtual void KeepOpen() = 0;
    // Shows the picture and paces the caller at 60 frames per second.
    virtual void Present(const Surface& picture) = 0;
    // Starts at kClockStartMs when the program starts and wraps at 2^32.
    virtual uint32_t Milliseconds() = 0;

    // Sound: the backend takes decoded samples, converts them to the mixer's format (no more than
    // MixerBytes of them) and plays; ids are its own, -1 on failure. A sound plays on up to `buffers`
    // channels at once; a further start restarts its oldest playback.
    virtual int LoadSound(DecodedSound&& sound, const std::string& path, int buffers) = 0;
    virtual void FreeSound(int id) = 0;
    virtual void PlaySound(int id, bool loop) = 0;
    virtual void StopSound(int id) = 0;                   // every playback of the sound
    virtual void SetSoundVolume(int id, int volume) = 0;  // 0..255, current and later playbacks
    virtual bool IsSoundPlaying(int id) = 0;
};

// Defined once by the linked backend.
Backend& TheBackend();
