// A scripted run through the runner: a corridor stage started with --run and walked to its exit.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutInt(std::string& bytes, size_t offset, int value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
}

// An area run ended while it moves on from a cleared stage resumes, in a new process, at the next stage
// with the slimes and the time with which that stage starts; a resume point at the stage being
// played, as an earlier build also wrote it after a clear, still resumes there.
TEST(PlayRunnerTest, AreaRunEndedAfterAClearResumesAtTheNextStage) {
    TempDir data;
    WriteStageFiles(CorridorStage(), data.path(), 0);
    WriteStageFiles(CorridorStage(), data.path(), 1);
    const std::string common = "--data " + data.path() + " --run 0:0";
    const std::string save = data.path() + "/savedata.dat";

    auto fresh = RunnerState(common + " --frames 70");
    ASSERT_EQ(fresh["g_PlayMode"], "0");
    ASSERT_EQ(fresh["g_Lives"], "24");  // the run slimes of area 0
    const int first = std::atoi(fresh["run.firstPass"].c_str());
    const int startTime = std::atoi(fresh["g_PlayTime"].c_str());
    ASSERT_GT(first, 0);
    std::remove(save.c_str());

    // One slime given up, then the next one walks the corridor to the exit.
    auto span = [first](int from, int to, const char* key) {
        return std::to_string(first + from) + "-" + std::to_string(first + to) + " " + key + "\n";
    };
    const std::string keys =
        span(1, 12, "X") + span(72, 90, "DOWN") + span(93, 130, "DOWN") + span(132, 210, "RIGHT");
    const std::string keysFile = data.WriteFile("walk.keys", keys);
    auto cleared = RunnerState(common + " --keys " + keysFile + " --frames " + std::to_string(first + 220));
    ASSERT_EQ(cleared["g_Scene"], "8") << "not in the transition to the next stage";
    ASSERT_EQ(cleared["g_Stage"], "1");
    ASSERT_EQ(cleared["g_Lives"], "23");
    const int clearTime = std::atoi(cleared["g_PlayTime"].c_str());

    auto resumed = RunnerState(common + " --frames 70");
    EXPECT_EQ(resumed["g_Scene"], "3");
    EXPECT_EQ(resumed["g_Stage"], "1");
    EXPECT_EQ(resumed["g_AreaStage"], "1");
    EXPECT_EQ(resumed["g_Lives"], "23");
    EXPECT_EQ(resumed["g_EntryLives"], "23");
    EXPECT_EQ(std::atoi(resumed["g_PlayTime"].c_str()), clearTime + startTime);

    std::string bytes = ReadBytes(save);
    ASSERT_EQ(bytes.size(), 3744u);
    PutInt(bytes, 0, 0);               // area 0's resume stage
    PutInt(bytes, 8, 0);               // and stage within the area
    PutInt(bytes, 20, clearTime - 1);  // with the time at the clear
    data.WriteFile("savedata.dat", bytes);
    auto earlier = RunnerState(common + " --frames 70");
    EXPECT_EQ(earlier["g_Stage"], "0");
    EXPECT_EQ(earlier["g_AreaStage"], "0");
    EXPECT_EQ(earlier["g_Lives"], "23");
    EXPECT_EQ(std::atoi(earlier["g_PlayTime"].c_str()), clearTime - 1 + startTime);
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
