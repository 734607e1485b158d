// Sound handles over the backend's sound ids.
#include "platform/sound.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/file_access.h"
#include "platform/handles.h"
#include "platform/sound_decode.h"

namespace {

// One entry per handle index; decodedBytes is the sound's HeldSoundBytes, counted against
// kAllSoundsBytes only while live is set.
struct SoundSlot {
    bool live = false;
    int backendId = -1;
    long long decodedBytes = 0;
};

// The table only grows: a released entry is reset to a default SoundSlot and reused, so a handle's
// index stays its position here.
std::vector<SoundSlot>& Slots() {
    static std::vector<SoundSlot> slots;
    return slots;
}

// Null for a handle of another kind, an index past the table or a released entry, so each public
// call below answers -1 to those; the pointer lapses once LoadSoundFile appends to the table.
SoundSlot* FindSlot(int handle) {
    if (!HandleIsKind(handle, HandleKind::kSound)) return nullptr;
    int index = HandleIndex(handle);
    std::vector<SoundSlot>& slots = Slots();
    if (index >= static_cast<int>(slots.size()) || !slots[index].live) return nullptr;
    return &slots[index];
}

constexpr int kMaxSoundBuffers = 16;

// Only live entries count, so releasing a sound returns its share of the budget at once.
long long LoadedSoundBytes() {
    long long total = 0;
    for (const SoundSlot& slot : Slots()) total += slot.live ? slot.decodedBytes : 0;
    return total;
}

// Memory grows with a sound's length, not its file's: the sound is decoded with the bound enforced, and
// one that would pass its own bound or the one of all sounds together is refused, as a broken file is.
bool DecodeWithinMemory(const char* path, const std::vector<uint8_t>& bytes, DecodedSound& sound) {
    // With 100 MiB already loaded, left is 28 MiB and the bound is 28 MiB, below the 48 MiB one
    // sound may take, so a refusal names the memory left rather than the length.
    const long long left = kAllSoundsBytes - LoadedSoundBytes();
    const long long bound = std::min(kMostSoundBytes, left);
    switch (DecodeSound(bytes, bound, sound)) {
        case SoundDecodeResult::kDecoded:
            return true;
        case SoundDecodeResult::kNotSound:
            std::fprintf(stderr,
                         "miltafone: sound %s is neither a WAV of plain samples nor an MP3 that decodes\n",
                         path);
            return false;
        case SoundDecodeResult::kTooLong:
            break;
    }
    std::fprintf(
        stderr,
        "miltafone: sound %s %s (more than %lld MiB decoded; one sound may take %lld MiB, all %lld)\n", path,
        bound < kMostSoundBytes ? "does not fit into the memory left for sounds"
                                : "plays too long to be held in memory",
        bound >> 20, kMostSoundBytes >> 20, kAllSoundsBytes >> 20);
    return false;
}

}  // namespace

int LoadSoundFile(const char* path, int buffers, int reuseHandle) {
    if (!path) return -1;
    // The old sound is released before decoding so its bytes do not count against the new bound;
    // if the load then fails, the handle stays empty.
    if (FindSlot(reuseHandle)) ReleaseSound(reuseHandle);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return -1;
    DecodedSound sound;
    if (!DecodeWithinMemory(path, bytes, sound)) return -1;
    // Swapping with an empty vector gives back the file's memory, which clear would keep.
    std::vector<uint8_t>().swap(bytes);  // the file is done with before the mixer converts the samples
    // Measured here because the sound is moved into the backend on the next line.
    const long long decoded = HeldSoundBytes(sound);
    // A buffers of 0 becomes 1 and one of 40 becomes 16.
    int id = TheBackend().LoadSound(std::move(sound), path, std::clamp(buffers, 1, kMaxSoundBuffers));
    if (id < 0) return -1;

    std::vector<SoundSlot>& slots = Slots();
    int index = -1;
    // A free entry at reuseHandle's index is taken back, so the caller keeps the same handle;
    // otherwise the first free entry, or a new one at the end.
    if (HandleIsKind(reuseHandle, HandleKind::kSound) &&
        HandleIndex(reuseHandle) < static_cast<int>(slots.size()) && !slots[HandleIndex(reuseHandle)].live) {
        index = HandleIndex(reuseHandle);
    } else {
        auto freeSlot = std::find_if(slots.begin(), slots.end(), [](const SoundSlot& s) { return !s.live; });
        if (freeSlot == slots.end()) freeSlot = slots.insert(slots.end(), SoundSlot{});
        index = static_cast<int>(freeSlot - slots.begin());
    }
    // An index the handle cannot encode frees the backend's sound so it is not left without a
    // handle.
    if (index >= (1 << kHandleIndexBits)) {
        TheBackend().FreeSound(id);
        return -1;
    }
    slots[index] = SoundSlot{true, id, decoded};
    return MakeHandle(HandleKind::kSound, index);
}

// Any playType but kPlayLoop plays once; the third argument is not read.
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
    // Negative volumes become 0.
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
