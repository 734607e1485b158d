// The event sounds, one synthesised effect per event kind, at 22.05 kHz.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

struct EffectFile {
    const char* path;
    Sound (*make)();
};
// Kinds 1..22 in order, except kind 16 (the clear fanfare), which is music (MP3).
const std::vector<EffectFile>& EventEffects();
// The clear fanfare at 44.1 kHz, before encoding.
Sound MakeClearFanfare();
