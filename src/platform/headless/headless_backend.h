// The headless backend: no window, no waiting, scripted input and clock, sounds recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"

class HeadlessBackend : public Backend {
public:
    bool Open(int width, int height, const std::string& captionUtf8, bool resizable) override;
    void SetCaption(const std::string& captionUtf8) override;
    void SetResizable(bool resizable) override;
    void Close() override;
    bool Pump(InputSnapshot& input, std::vector<std::string>& droppedPaths) override;
    void KeepOpen() override;
    void Present(const Surface& picture) override;
    uint32_t Milliseconds() override;

    int LoadSound(DecodedSound&& sound, const std::string& path, int buffers) override;
    void FreeSound(int id) override;
    void PlaySound(int id, bool loop) override;
    void StopSound(int id) override;
    void SetSoundVolume(int id, int volume) override;
    bool IsSoundPlaying(int id) override;

    // Scripted state, read by the controls of headless.h.
    InputSnapshot scripted;
    int pendingPresses = 0;  // clicks made since the last pump, shown by the next one
    std::vector<std::string> pendingDrops;
    bool closeRequested = false;
    int presentedFrames = 0;     // since the last Open
    int64_t clockFrames = 0;     // since the program started
    uint32_t clockAnchorMs = kClockStartMs;  // the clock at clockAnchorFrame
    int64_t clockAnchorFrame = 0;
    std::vector<SoundEvent> soundEvents;

private:
    struct Sound {
        bool live = false;
        std::string path;
        bool looping = false;  // a looped play runs until stopped
        int onceFrame = -1;    // a single play counts as playing until the next presented frame
    };
    Sound* Find(int id);
    void Record(SoundEvent event);
    std::vector<Sound> sounds_;
};

HeadlessBackend& TheHeadlessBackend();
