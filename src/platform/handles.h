// Kit handles: the kind in the high bits, the table index below, so one number never names two things
// and ReleaseAnyHandle can tell them apart.
#pragma once

enum class HandleKind { kImage = 1, kFont = 2, kSound = 3, kFile = 4 };

constexpr int kHandleIndexBits = 20;

inline int MakeHandle(HandleKind kind, int index) {
    return (static_cast<int>(kind) << kHandleIndexBits) | index;
}
inline bool HandleIsKind(int handle, HandleKind kind) {
    return handle > 0 && (handle >> kHandleIndexBits) == static_cast<int>(kind);
}
inline int HandleIndex(int handle) { return handle & ((1 << kHandleIndexBits) - 1); }

// Per-kind release and reset, called by ReleaseAnyHandle and ShutdownLibrary.
int ReleaseImage(int handle);
int ReleaseFont(int handle);
int ReleaseSound(int handle);
int ReleaseFile(int handle);
void ReleaseAllImages();
void ReleaseAllFonts();
void ReleaseAllSounds();
void ReleaseAllFiles();
// Handles of the kind now live, for leak checks of long runs.
int LiveImageCount();
int LiveSoundCount();
