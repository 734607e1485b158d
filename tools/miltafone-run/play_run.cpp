#include "play_run.h"

#include "objects/player.h"
#include "objects/switch_channels.h"
#include "runner_options.h"
#include "progress/records.h"
#include "scenes/play_flow_flags.h"
#include "scenes/stage_select.h"
#include "system/game_globals.h"
#include "system/system.h"

namespace {

// The pass in which the scripted run started, 0 before.
int g_RunFirstPass = 0;

}  // namespace

bool ParseRunOption(const std::string& value, RunnerOptions& options, std::string& error) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos || !ParseIntInRange(value.substr(0, colon), 0, 7, options.runArea) ||
        !ParseIntInRange(value.substr(colon + 1), 0, 8, options.runLine)) {
        error = "--run wants AREA:LINE with AREA 0..7 and LINE 0..8, got '" + value + "'";
        return false;
    }
    return true;
}

void StartScriptedRunIfDue(const RunnerOptions& options, int pass) {
    // State 1 builds the objects and runs the first game frame in the same pass: there the select, left
    // as go leaves it at black, starts the run, and the stage is set up in the next pass.
    if (options.runArea < 0 || g_RunFirstPass != 0 || g_SysState < 1 || g_SysState > 2) return;
    if (PlaceSelectAtGo(options.runArea, options.runLine)) g_RunFirstPass = pass;
}

void PrintPlayStateLines(FILE* out) {
    std::fprintf(out, "run.firstPass=%d\n", g_RunFirstPass);
    if (g_Player != nullptr) {
        std::fprintf(out, "player.tileX=%d\n", static_cast<int>(g_Player->tileX));
        std::fprintf(out, "player.tileY=%d\n", static_cast<int>(g_Player->tileY));
        std::fprintf(out, "player.hardenMode=%d\n", g_Player->hardenMode);
        std::fprintf(out, "player.dying=%d\n", g_Player->dying);
    }
    std::fprintf(out, "g_GoalReached=%d\n", g_GoalReached);
    std::fprintf(out, "g_RespawnRequest=%d\n", g_RespawnRequest);
    std::fprintf(out, "g_EntryLives=%d\n", g_EntryLives);
    // The record of the stage being played and every area's results, as the save file would hold them.
    const int record = g_Area * 8 + g_AreaStage;
    if (record >= 0 && record < kStageRecordCount && g_StageRecords[record] != nullptr) {
        const StageRecord& stage = *g_StageRecords[record];
        std::fprintf(out, "stage.challengeCleared=%d\nstage.itemPicked=%d\nstage.itemOwned=%d\n",
                     stage.challengeCleared, stage.itemPicked, stage.itemOwned);
        std::fprintf(out, "stage.challengeSlimes=%d\nstage.fewestSlimesUsed=%d\n", stage.challengeSlimes,
                     stage.fewestSlimesUsed);
    }
    for (int area = 0; area < kAreaCount; ++area) {
        if (g_AreaRecords[area] == nullptr) continue;
        std::fprintf(out, "area.%d.cleared=%d\narea.%d.allItemsOwned=%d\n", area,
                     g_AreaRecords[area]->cleared, area, g_AreaRecords[area]->allItemsOwned);
    }
    for (int channel = 0; channel < kSwitchChannelCount; ++channel) {
        if (g_SwitchState[channel] != 0) std::fprintf(out, "switch.%d=%d\n", channel, g_SwitchState[channel]);
    }
}
