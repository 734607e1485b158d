/*
 * Serves as the backend through one static HeadlessBackend, which both the kit and the controls of
 * headless.h reach. Pump gives the game the scripted snapshot plus the clicks and drops queued
 * since the last pump. Present counts frames, and that count drives both the clock and whether a
 * single sound play still counts as playing. Sounds keep only a path and play state in reusable
 * slots, and each play, stop or volume change on a live sound is appended to a capped record.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>

namespace {

// Long headless runs play sounds for hours of game time; the record stops growing here.
constexpr size_t kMaxSoundEvents = 100000;

}  // namespace

HeadlessBackend& TheHeadlessBackend() {
    static HeadlessBackend backend;
    return backend;
}

Backend& TheBackend() { return TheHeadlessBackend(); }

// A close request and the clock outlive a restart, so a test may script them before the game starts.
bool HeadlessBackend::Open(int, int, const std::string&, bool) {
    presentedFrames = 0;
    return true;
}

void HeadlessBackend::SetCaption(const std::string&) {}

void HeadlessBackend::SetResizable(bool) {}

void HeadlessBackend::Close() {
    closeRequested = false;
    pendingDrops.clear();
    pendingPresses = 0;
    // Sounds stop playing but stay loaded, so their ids remain valid after a restart.
    for (Sound& sound : sounds_) sound.looping = false, sound.onceFrame = -1;
}

bool HeadlessBackend::Pump(InputSnapshot& input, std::vector<std::string>& droppedPaths) {
    input = scripted;
    // Clicks show in exactly one pump and are then cleared.
    input.mousePressed = pendingPresses;
    pendingPresses = 0;
    for (std::string& path : pendingDrops) droppedPaths.push_back(std::move(path));
    pendingDrops.clear();
    return !closeRequested;
}

void HeadlessBackend::KeepOpen() { closeRequested = false; }

void HeadlessBackend::Present(const Surface&) {
    ++presentedFrames;
    // clockFrames, unlike presentedFrames, is never reset, so the clock keeps running across Open.
    ++clockFrames;
}

uint32_t HeadlessBackend::Milliseconds() {
    // Frame n since the anchor lands at floor(n * 1000 / 60) ms, so sixty frames make exactly a second.
    int64_t frames = clockFrames - clockAnchorFrame;
    // After HeadlessSetClock(5000), frames 1, 2 and 3 read 5016, 5033 and 5050.
    return clockAnchorMs + static_cast<uint32_t>(frames * 1000 / 60);
}

HeadlessBackend::Sound* HeadlessBackend::Find(int id) {
    if (id < 0 || id >= static_cast<int>(sounds_.size()) || !sounds_[id].live) return nullptr;
    return &sounds_[id];
}

int HeadlessBackend::LoadSound(DecodedSound&&, const std::string& path, int) {
    // The first freed slot is reused; otherwise the vector grows by one.
    auto freeSlot = std::find_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return !s.live; });
    if (freeSlot == sounds_.end()) freeSlot = sounds_.insert(sounds_.end(), Sound{});
    *freeSlot = Sound{true, path, false, -1};
    return static_cast<int>(freeSlot - sounds_.begin());
}

void HeadlessBackend::Record(SoundEvent event) {
    // Once the cap is reached, newer events are dropped and the oldest are kept.
    if (soundEvents.size() < kMaxSoundEvents) soundEvents.push_back(std::move(event));
}

void HeadlessBackend::FreeSound(int id) {
    // The default Sound is not live, so later calls with this id do nothing.
    if (Sound* sound = Find(id)) *sound = Sound{};
}

void HeadlessBackend::PlaySound(int id, bool loop) {
    Sound* sound = Find(id);
    if (!sound) return;
    if (loop) {
        sound->looping = true;
    } else {
        // A single play stays true in IsSoundPlaying until the next Present changes
        // presentedFrames.
        sound->onceFrame = presentedFrames;
    }
    Record({SoundEventKind::kPlay, sound->path, loop ? 3 : 1, 0});
}

void HeadlessBackend::StopSound(int id) {
    Sound* sound = Find(id);
    if (!sound) return;
    sound->looping = false;
    sound->onceFrame = -1;
    Record({SoundEventKind::kStop, sound->path, 0, 0});
}

void HeadlessBackend::SetSoundVolume(int id, int volume) {
    Sound* sound = Find(id);
    if (!sound) return;
    Record({SoundEventKind::kVolume, sound->path, 0, volume});
}

bool HeadlessBackend::IsSoundPlaying(int id) {
    Sound* sound = Find(id);
    return sound && (sound->looping || sound->onceFrame == presentedFrames);
}
