// Every stage replay in tests/replays: the runner plays the key file from --run in challenge mode on the
// shipped stages, and the stage is cleared with the slimes and the item the file's header promises. The
// same keys played through the title, the stage select and go agree with --run pass for pass.
// A replay's first line is "# run A:L passes P used U item I".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "key_script.h"
#include "progress/records.h"
#include "support/headless_game.h"
#include "support/linked_data.h"
#include "support/replays.h"
#include "support/runner_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShippedStageCount = 38;

// One replay per shipped stage, and any other stage*.keys found, so that no file goes untested.
std::vector<std::string> ReplayFiles() {
    std::set<std::string> names;
    for (int stage = 0; stage < kShippedStageCount; ++stage) names.insert(ReplayName(stage));
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(ReplayDir(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("stage", 0) == 0 && entry.path().extension() == ".keys") names.insert(name);
    }
    return {names.begin(), names.end()};
}

// The global stage number a file name gives, or -1.
int StageOfName(const std::string& name) {
    int stage = -1;
    char rest[8] = {};
    if (std::sscanf(name.c_str(), "stage%d.%7s", &stage, rest) != 2 || std::string(rest) != "keys") return -1;
    return name == ReplayName(stage) ? stage : -1;
}

// Stage 5 and every stage of areas 1 to 7 hide an item.
bool StageHoldsItem(int stage) { return stage == 5 || stage >= kAreaFirstStage[1]; }

class StageReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StageReplayTest, ClearsTheStageWithinItsBudgetTakingItsItem) {
    const std::string name = GetParam();
    const fs::path file = ReplayDir() / name;
    ASSERT_TRUE(fs::exists(file)) << "no replay " << file;
    const int stage = StageOfName(name);
    ASSERT_GE(stage, 0) << name << " names no stage";
    ReplayHeader header;
    ASSERT_TRUE(ReadReplayHeader(file, header))
        << name << ": first line is not '# run A:L passes P used U item I'";
    ASSERT_TRUE(header.area >= 0 && header.area < kAreaCount && header.line >= 1) << name;
    EXPECT_EQ(kAreaFirstStage[header.area] + header.line - 1, stage)
        << "the header's run plays another stage";
    if (StageHoldsItem(stage)) {
        EXPECT_EQ(header.item, 1) << "the stage's hidden item is not taken";
    }

    // The whole-game run replays the keys from the slime's first controllable pass on.
    std::vector<KeySpan> spans;
    std::string error;
    ASSERT_TRUE(LoadKeyScript(file.string(), spans, error)) << error;
    for (const KeySpan& span : spans)
        EXPECT_GE(span.from, kReplayFirstControlPass) << "keys before the slime can move";

    auto state = PlayThroughRunAndSelect(file, header.area, header.line, header.passes);
    ASSERT_EQ(state["passes"], std::to_string(header.passes)) << "the runner did not run the replay";
    EXPECT_EQ(state["g_Stage"], std::to_string(stage));
    EXPECT_EQ(state["g_PlayMode"], "1");
    EXPECT_EQ(state["g_Scene"], "5") << "not on the clear screen";
    EXPECT_EQ(state["g_GoalReached"], "1");
    const int budget = std::atoi(state["stage.challengeSlimes"].c_str());
    const int used = budget - std::atoi(state["g_Lives"].c_str());
    EXPECT_EQ(used, header.used);
    EXPECT_GE(used, 0);
    EXPECT_LT(used, budget) << "the last slime of the budget has to reach the exit";
    if (header.item == 1) {
        EXPECT_TRUE(state["stage.itemPicked"] == "1" || state["stage.itemOwned"] == "1") << "item not taken";
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) { return KeysFileTestName(info.param); }

INSTANTIATE_TEST_SUITE_P(Replays, StageReplayTest, ::testing::ValuesIn(ReplayFiles()), TestName);

}  // namespace
