// The whole game from a fresh save: the title, every area in area mode in order chosen on the stage
// select, each stage played by its replay (tests/replays), then the last area once more for the final
// trigger, its closing messages and the ending. At the end the save file holds every area's items.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "key_script.h"
#include "objects/player.h"
#include "objects/rain.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "scenes/fade.h"
#include "scenes/message_window.h"
#include "scenes/stage_select.h"
#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "support/linked_data.h"
#include "support/replays.h"
#include "system/game_globals.h"

namespace {

constexpr int kLastArea = 7;
constexpr int kLastStage = 37;
constexpr int kTapFrames = 4;
constexpr int kReleaseFrames = 4;

class WholeGame {
public:
    explicit WholeGame(const std::string& dataDir) : game_(dataDir) {}

    void Pass(const uint8_t keys[256]) {
        HeadlessSetKeys(keys);
        game_.RunPass();
    }

    void Pass(std::initializer_list<int> keys = {}) {
        HeadlessReleaseAllKeys();
        for (int key : keys) HeadlessSetKey(key, true);
        game_.RunPass();
    }

    // Taps the key as a player does (held a few frames, then let go) until done() holds; false after
    // about limit passes.
    template <typename Done>
    bool TapUntil(int key, Done done, int limit = 2000) {
        for (int i = 0; i < limit; i += kTapFrames + kReleaseFrames) {
            for (int k = 0; k < kTapFrames && !done(); ++k) Pass({key});
            for (int k = 0; k < kReleaseFrames && !done(); ++k) Pass();
            if (done()) return true;
        }
        return done();
    }

    template <typename Done>
    bool IdleUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) Pass();
        return done();
    }

    int RunThroughLoading() { return game_.RunThroughLoading(); }

private:
    HeadlessGame game_;
};

bool CursorAtRest() {
    return g_Scene == 10 && g_StageSelect->state == 0 && g_SelectCursor->motion == 0 && g_FadeState == 0;
}

// On the select: walk the cursor to the area's node, open its list and start the area run (line 0).
void StartAreaRun(WholeGame& game, int area) {
    ASSERT_TRUE(game.IdleUntil(CursorAtRest)) << "the stage select is not waiting";
    while (g_SelectCursor->node < area) {
        const int from = g_SelectCursor->node;
        const int key = SelectNodeScanCode(g_SelectNodes[from]->forwardKey);
        ASSERT_NE(key, 0) << "node " << from << " leads nowhere";
        for (int i = 0; i < 400 && !(g_SelectCursor->node == from + 1 && g_SelectCursor->motion == 0); ++i)
            game.Pass({key});
        ASSERT_EQ(g_SelectCursor->node, from + 1) << "node " << from + 1 << " is not open";
    }
    ASSERT_TRUE(game.TapUntil(kKeyZ, [] { return g_StageSelect->state == 1; }));
    ASSERT_EQ(g_ListCursor, 0);
    ASSERT_TRUE(game.TapUntil(kKeyZ, [] { return g_StageSelect->state == 2; }));
    ASSERT_TRUE(game.TapUntil(kKeyZ, [] { return g_Scene == 3; }));
    ASSERT_EQ(g_Area, area);
    ASSERT_EQ(g_PlayMode, 0);
}

// At rest in row 1 and free to move: no fade runs (holes hold the slime during one, also during the
// fade of a run start).
bool SlimeControllable(int stage) {
    return g_Scene == 3 && g_Stage == stage && g_Player != nullptr && g_Player->entered == 1 &&
           g_Player->stepOffset == 0 && g_Player->inputAllowed == 1 && g_FadeState == 0;
}

// Plays the stage's replay from the slime's first controllable pass, as the replay does from pass
// kReplayFirstControlPass, until the stage is left or stop() holds.
template <typename Stop>
void PlayReplay(WholeGame& game, int stage, Stop stop) {
    const auto file = ReplayDir() / ReplayName(stage);
    ReplayHeader header;
    ASSERT_TRUE(ReadReplayHeader(file, header)) << "no replay " << file;
    std::vector<KeySpan> spans;
    std::string error;
    ASSERT_TRUE(LoadKeyScript(file.string(), spans, error)) << error;
    ASSERT_TRUE(game.IdleUntil([stage] { return SlimeControllable(stage); })) << "stage " << stage;
    uint8_t keys[256];
    for (int pass = kReplayFirstControlPass; pass <= header.passes; ++pass) {
        if (stop()) return;
        KeysHeldInPass(spans, pass, keys);
        game.Pass(keys);
        if (g_Stage != stage || g_Scene != 3) return;
    }
}

void PlayArea(WholeGame& game, int area) {
    ASSERT_NO_FATAL_FAILURE(StartAreaRun(game, area));
    const int count = g_AreaRecords[area]->stageCount;
    for (int k = 0; k < count; ++k) {
        const int stage = kAreaFirstStage[area] + k;
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_NO_FATAL_FAILURE(PlayReplay(game, stage, [] { return false; }));
        if (k + 1 < count) {
            ASSERT_EQ(g_Stage, stage + 1) << "the replay did not leave the stage";
        } else {
            ASSERT_EQ(g_Scene, 5) << "the area is not cleared";
        }
    }
    ASSERT_TRUE(game.TapUntil(kKeyZ, [] { return g_Scene == 10; }));
}

TEST(WholeGameTest, FromAFreshSaveEveryAreaAndTheEndingArePlayedAndEveryItemIsOwned) {
    LinkedDataDir data;
    WholeGame game(data.path());
    game.RunThroughLoading();
    ASSERT_EQ(g_Scene, 0);
    ASSERT_TRUE(game.TapUntil(kKeyZ, [] { return g_Scene == 10; }));

    for (int area = 0; area <= kLastArea; ++area) {
        SCOPED_TRACE("area " + std::to_string(area));
        ASSERT_NO_FATAL_FAILURE(PlayArea(game, area));
        EXPECT_EQ(g_AreaRecords[area]->cleared, 1);
    }

    // The last area again, this time under the trigger beside the exit instead of out through it.
    ASSERT_NO_FATAL_FAILURE(StartAreaRun(game, kLastArea));
    ASSERT_NO_FATAL_FAILURE(PlayReplay(
        game, kLastStage, [] { return g_Player->tileY >= kFieldSize - 2 && g_Player->tileX == 7; }));
    ASSERT_TRUE(game.IdleUntil([] { return g_Player->stepOffset == 0; }));
    ASSERT_TRUE(game.TapUntil(
        kKeyRight, [] { return g_FinalTriggerFired == 1; }, 60));
    // Read the closing pages: each waits for Z once typed.
    for (int i = 0; i < 6000 && g_Scene == 3; ++i) {
        const bool waiting = g_MessagePrinting == 0 && g_MessageQueue[0] != -1 && g_MessageStart == 0;
        if (waiting && i % 40 == 0) {
            game.Pass({kKeyZ});
        } else {
            game.Pass();
        }
    }
    ASSERT_EQ(g_Scene, 11) << "the ending did not start";
    for (int i = 0; i < 300; ++i) game.Pass();
    EXPECT_EQ(g_Scene, 11);

    // What the save file holds.
    MakeProgressRecords();
    ReadSaveFile();
    for (int area = 0; area <= kLastArea; ++area) {
        EXPECT_EQ(g_AreaRecords[area]->cleared, 1) << "area " << area;
        EXPECT_EQ(g_AreaRecords[area]->allItemsOwned, 1) << "area " << area;
    }
}

}  // namespace
