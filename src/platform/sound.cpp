// Sound handles over the backend's sound ids.
#include "platform/sound.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/file_access.h"
#include "platform/handles.h"
#include "platform/sound_size.h"

namespace {

struct SoundSlot {
    bool live = false;
    int backendId = -1;
    long long decodedBytes = 0;
};

std::vector<SoundSlot>& Slots() {
    static std::vector<SoundSlot> slots;
    return slots;
}

SoundSlot* FindSlot(int handle) {
    if (!HandleIsKind(handle, HandleKind::kSound)) return nullptr;
    int index = HandleIndex(handle);
    std::vector<SoundSlot>& slots = Slots();
    if (index >= static_cast<int>(slots.size()) || !slots[index].live) return nullptr;
    return &slots[index];
}

constexpr int kMaxSoundBuffers = 16;

long long LoadedSoundBytes() {
    long long total = 0;
    for (const SoundSlot& slot : Slots()) total += slot.live ? slot.decodedBytes : 0;
    return total;
}

// Memory grows with a sound's length, not its file's: the length is judged before anything is decoded,
// and a sound beyond its own bound or the one of all sounds together is refused, as a broken file is.
bool SoundFitsMemory(const char* path, const std::vector<uint8_t>& bytes, long long& decoded) {
    decoded = DecodedSoundBytes(bytes);
    const char* problem = nullptr;
    if (decoded < 0) {
        problem = "is neither a WAV of plain samples nor an MP3 whose length its headers tell";
    } else if (decoded > kMostSoundBytes) {
        problem = "plays too long to be held in memory";
    } else if (decoded > kAllSoundsBytes - LoadedSoundBytes()) {
        problem = "does not fit into the memory left for sounds";
    }
    if (problem == nullptr) return true;
    if (decoded < 0) {
        std::fprintf(stderr, "miltafone: sound %s %s\n", path, problem);
    } else {
        std::fprintf(stderr, "miltafone: sound %s %s (%lld MiB decoded; one sound may take %lld MiB, all %lld)\n",
                     path, problem, decoded >> 20, kMostSoundBytes >> 20, kAllSoundsBytes >> 20);
    }
    return false;
}

}  // namespace

int LoadSoundFile(const char* path, int buffers, int reuseHandle) {
    if (!path) return -1;
    if (FindSlot(reuseHandle)) ReleaseSound(reuseHandle);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return -1;
    long long decoded = 0;
    if (!SoundFitsMemory(path, bytes, decoded)) return -1;
    int id = TheBackend().LoadSound(bytes, path, std::clamp(buffers, 1, kMaxSoundBuffers));
    if (id < 0) return -1;

    std::vector<SoundSlot>& slots = Slots();
    int index = -1;
    if (HandleIsKind(reuseHandle, HandleKind::kSound) &&
        HandleIndex(reuseHandle) < static_cast<int>(slots.size()) && !slots[HandleIndex(reuseHandle)].live) {
        index = HandleIndex(reuseHandle);
    } else {
        auto freeSlot = std::find_if(slots.begin(), slots.end(), [](const SoundSlot& s) { return !s.live; });
        if (freeSlot == slots.end()) freeSlot = slots.insert(slots.end(), SoundSlot{});
        index = static_cast<int>(freeSlot - slots.begin());
    }
    if (index >= (1 << kHandleIndexBits)) {
        TheBackend().FreeSound(id);
        return -1;
    }
    slots[index] = SoundSlot{true, id, decoded};
    return MakeHandle(HandleKind::kSound, index);
}

int StartSoundPlayback(int handle, int playType, int) {
    SoundSlot* slot = FindSlot(handle);
    if (!slot) return -1;
    TheBackend().PlaySound(slot->backendId, playType == kPlayLoop);
    return 0;
}

int StopSoundPlayback(int handle) {
    SoundSlot* slot = FindSlot(handle);
    if (!slot) return -1;
    TheBackend().StopSound(slot->backendId);
    return 0;
}

int SetSoundHandleVolume(int volume, int handle) {
    SoundSlot* slot = FindSlot(handle);
    if (!slot) return -1;
    TheBackend().SetSoundVolume(slot->backendId, std::clamp(volume, 0, 255));
    return 0;
}

int IsSoundPlaying(int handle) {
    SoundSlot* slot = FindSlot(handle);
    if (!slot) return -1;
    return TheBackend().IsSoundPlaying(slot->backendId) ? 1 : 0;
}

int ReleaseSound(int handle) {
    SoundSlot* slot = FindSlot(handle);
    if (!slot) return -1;
    TheBackend().StopSound(slot->backendId);
    TheBackend().FreeSound(slot->backendId);
    *slot = SoundSlot{};
    return 0;
}

void ReleaseAllSounds() {
    for (SoundSlot& slot : Slots()) {
        if (!slot.live) continue;
        TheBackend().FreeSound(slot.backendId);
        slot = SoundSlot{};
    }
}

int LiveSoundCount() {
    return static_cast<int>(
        std::count_if(Slots().begin(), Slots().end(), [](const SoundSlot& s) { return s.live; }));
}
