// A scripted run through the runner: a corridor stage started with --run and walked to its exit.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/runner_process.h"
#include "support/stage_fixture.h"

namespace {

// Walls everywhere but a corridor from the entry (7, 0) down to row 3 and right to the exit at (12, 3).
StageSketch CorridorStage() {
    StageSketch stage;
    stage.Floor(0, {"#######.########", "#######.########", "#######.########", "#######.....E###",
                    "################", "################", "################", "################",
                    "################", "################", "################", "################",
                    "################", "################", "################", "################"});
    return stage;
}

TEST(PlayRunnerTest, ScriptedChallengeRunWalksTheCorridorToTheExit) {
    TempDir data;
    WriteStageFiles(CorridorStage(), data.path(), 0);
    const std::string common = "--data " + data.path() + " --run 0:1";

    auto idle = RunnerState(common + " --frames 70");
    ASSERT_EQ(idle["g_Scene"], "3");
    EXPECT_EQ(idle["g_PlayMode"], "1");
    EXPECT_EQ(idle["g_Lives"], "1");  // the challenge slimes of area 0 stage 0
    EXPECT_EQ(idle["player.tileX"], "7");
    EXPECT_EQ(idle["player.tileY"], "0");
    const int first = std::atoi(idle["run.firstPass"].c_str());
    ASSERT_GT(first, 0);

    // Arriving in row 1 forgets the held arrow, so Down is pressed again for the rest of the corridor.
    auto span = [first](int from, int to, const char* key) {
        return std::to_string(first + from) + "-" + std::to_string(first + to) + " " + key + "\n";
    };
    const std::string keys = span(12, 30, "DOWN") + span(33, 70, "DOWN") + span(72, 150, "RIGHT");
    const std::string keysFile = data.WriteFile("walk.keys", keys);

    auto walked = RunnerState(common + " --keys " + keysFile + " --frames " + std::to_string(first + 160));
    EXPECT_EQ(walked["g_Scene"], "5");  // the challenge clear screen
    EXPECT_EQ(walked["player.tileX"], "12");
    EXPECT_EQ(walked["player.tileY"], "3");
    EXPECT_EQ(walked["g_GoalReached"], "1");
    EXPECT_EQ(walked["player.dying"], "0");
    EXPECT_EQ(walked["g_RespawnRequest"], "0");
    EXPECT_EQ(walked.count("switch.0"), 0u);
}

TEST(PlayRunnerTest, RunOptionRejectsAreasAndLinesOutsideTheStageList) {
    TempDir data;
    for (const char* bad : {"8:0", "0:9", "0", "a:1", "-1:0"}) {
        const std::string command =
            RunnerPath() + " --data " + data.path() + " --frames 1 --run " + bad + " >/dev/null 2>&1";
        EXPECT_NE(std::system(command.c_str()), 0) << bad;
    }
}

}  // namespace
