// A scripted run through the runner: a corridor stage started with --run and walked to its exit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/stage_fixture.h"

namespace {

// The runner is built beside the test programs (MF_BUILD_DIR when the environment gives it).
std::string RunnerPath() {
    const char* build = std::getenv("MF_BUILD_DIR");
    std::error_code ignored;
    const std::filesystem::path dir =
        build != nullptr && *build != '\0'
            ? std::filesystem::path(build)
            : std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    return (dir / "miltafone-run").string();
}

// The runner's --state lines as name -> value.
std::map<std::string, std::string> RunState(const std::string& args) {
    std::map<std::string, std::string> state;
    const std::string command = RunnerPath() + " " + args + " --state 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return state;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        const size_t equals = text.find('=');
        if (equals == std::string::npos) continue;
        state[text.substr(0, equals)] = text.substr(equals + 1, text.find_first_of("\r\n") - equals - 1);
    }
    pclose(pipe);
    return state;
}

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

    auto idle = RunState(common + " --frames 70");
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

    auto walked = RunState(common + " --keys " + keysFile + " --frames " + std::to_string(first + 160));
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
