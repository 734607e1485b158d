#include "state_lines.h"

#include "editor/edit_model.h"
#include "editor/palette.h"
#include "platform/headless.h"
#include "play_run.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"
#include "system/system.h"

namespace {

struct IntStateLine {
    const char* name;
    const int* value;
};

// Add a game global here to have it printed.
const IntStateLine kIntStateLines[] = {
    {"g_SysState", &g_SysState},   {"g_Scene", &g_Scene},
    {"g_Stage", &g_Stage},         {"g_Floor", &g_Floor},
    {"g_Area", &g_Area},           {"g_AreaStage", &g_AreaStage},
    {"g_Lives", &g_Lives},         {"g_PlayMode", &g_PlayMode},
    {"g_PlayTime", &g_PlayTime},   {"g_LoadStage", &g_LoadStage},
    {"g_EditStage", &g_EditStage}, {"g_EditFloor", &g_EditFloor},
    {"g_EditTab", &g_EditTab},     {"g_Brush.code", &g_Brush.code},
};

void PrintIntLines(FILE* out) {
    for (const IntStateLine& line : kIntStateLines) std::fprintf(out, "%s=%d\n", line.name, *line.value);
}

// Plays of each event sound kind, told apart by the file the sound was loaded from.
void PrintSoundCounts(FILE* out) {
    int counts[kEventSoundCount + 1] = {};
    for (const SoundEvent& event : HeadlessSoundEvents()) {
        if (event.kind == SoundEventKind::kPlay) ++counts[EventSoundKindOfPath(event.path.c_str())];
    }
    for (int kind = 1; kind <= kEventSoundCount; ++kind) {
        if (counts[kind] > 0) std::fprintf(out, "sound.%d=%d\n", kind, counts[kind]);
    }
}

// Keys held at the end, by scan code: what the keys file made of the last pass.
void PrintHeldKeys(FILE* out) {
    const CKey& key = *CKey::GetInstance();
    for (int code = 0; code < 256; ++code) {
        if (key.count[code] != 0) std::fprintf(out, "key.0x%02x=%d\n", code, key.count[code]);
    }
}

// Further groups of lines go into this list.
void (*const kStatePrinters[])(FILE*) = {PrintIntLines, PrintHeldKeys, PrintSoundCounts, PrintPlayStateLines};

}  // namespace

void PrintStateLines(FILE* out, int passesRun) {
    std::fprintf(out, "passes=%d\n", passesRun);
    for (auto print : kStatePrinters) print(out);
}
