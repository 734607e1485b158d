/*
 * Drives the game in this process one pass at a time through headless key input, starting a run
 * the way a player would. It also writes a save file that makes the wanted area and line
 * selectable. StartRunThroughSelect reads scene, cursor and fade globals after each pass to decide
 * when a step is done. It expects the game past loading, on the title (scene 0) or the stage
 * select (scene 10).
 */
#include "support/select_start.h"

#include "platform/headless.h"
#include "platform/input.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "scenes/fade.h"
#include "scenes/stage_select.h"
#include "system/game_globals.h"

void PlayedGame::Pass(const uint8_t keys[256]) {
    // The array sets the whole key state for this pass.
    HeadlessSetKeys(keys);
    game_.RunPass();
}

void PlayedGame::Pass(std::initializer_list<int> keys) {
    // Every key is released first, so keys from the previous pass do not stay held.
    HeadlessReleaseAllKeys();
    for (int key : keys) HeadlessSetKey(key, true);
    game_.RunPass();
}

namespace {

// The state waited for before walking the cursor: the select idle, the cursor not moving and no
// fade running.
bool CursorAtRest() {
    return g_Scene == 10 && g_StageSelect->state == 0 && g_SelectCursor->motion == 0 && g_FadeState == 0;
}

}  // namespace

std::string StartRunThroughSelect(PlayedGame& game, int area, int line) {
    // The title step is skipped when the game is not on scene 0.
    if (g_Scene == 0 && !game.TapUntil(kKeyZ, [] { return g_Scene == 10; })) return "the title did not start";
    if (!game.IdleUntil(CursorAtRest)) return "the stage select is not waiting";
    // The cursor walks forward one node at a time, holding the node's forward key for up to 400
    // passes until it stops on the next node. Area 2 from node 0 takes two walks, 0 to 1 and 1 to
    // 2, and a key of 0 means the node has no way forward.
    while (g_SelectCursor->node < area) {
        const int from = g_SelectCursor->node;
        const int key = SelectNodeScanCode(g_SelectNodes[from]->forwardKey);
        if (key == 0) return "node " + std::to_string(from) + " leads nowhere";
        for (int i = 0; i < 400 && !(g_SelectCursor->node == from + 1 && g_SelectCursor->motion == 0); ++i)
            game.Pass({key});
        if (g_SelectCursor->node != from + 1) return "node " + std::to_string(from + 1) + " is not open";
    }
    // The walk only moves forward, so a cursor that started past the area ends here.
    if (g_SelectCursor->node != area) return "the cursor stands beyond node " + std::to_string(area);
    if (!game.TapUntil(kKeyZ, [] { return g_StageSelect->state == 1; })) return "the list did not open";
    for (int next = 1; next <= line; ++next) {
        if (!game.TapUntil(
                kKeyDown, [next] { return g_ListCursor == next; }, 200))
            return "line " + std::to_string(next) + " of area " + std::to_string(area) + " is not open";
    }
    if (!game.TapUntil(kKeyZ, [] { return g_StageSelect->state == 2; })) return "the line was not chosen";
    if (!game.IdleUntil([] { return g_StageSelect->panelPhase == 0; })) return "the panel did not open";
    // Z confirms whichever choice is current, so go must already be chosen.
    if (g_GoChoice != 1) return "go is not preselected";
    // Go, then hands off the keys while the screen darkens.
    if (!game.TapUntil(
            kKeyZ, [] { return g_FadeState != 0; }, 100))
        return "go was not taken";
    if (!game.IdleUntil([] { return g_Scene == 3; }, 200)) return "go did not start the run";
    if (g_Area != area || g_PlayMode != (line == 0 ? 0 : 1)) return "go started another run";
    return "";
}

std::string WriteSaveOpening(const std::string& dir, int area, int line) {
    // For this scope the working directory is dir, so WriteSaveFile writes there.
    ScopedWorkingDir inDir(dir);
    MakeProgressRecords();
    // Areas before area are marked cleared. stagesOpen is only raised to line, never lowered.
    for (int a = 0; a < area; ++a) g_AreaRecords[a]->cleared = 1;
    if (g_AreaRecords[area]->stagesOpen < line) g_AreaRecords[area]->stagesOpen = line;
    return WriteSaveFile() ? "" : "no save file written in " + dir;
}
