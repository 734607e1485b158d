// The tries in tests/replays/tries: keys files of a wrong order or a shortcut a determined player would
// try on a shipped stage. Each is played by the runner in challenge mode on the shipped stages, and none
// may clear the stage: a try that clears means the stage can be beaten without its idea. The same keys
// played through the title, the stage select and go agree with --run pass for pass.
// A try's first line is "# try A:L passes P" (the --run and the passes to play); its name is
// stageNN-WHAT.keys with NN the global stage number.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "key_script.h"
#include "progress/records.h"
#include "support/linked_data.h"
#include "support/replays.h"
#include "support/runner_process.h"

namespace {

namespace fs = std::filesystem;

fs::path TryDir() { return ReplayDir() / "tries"; }

std::vector<std::string> TryFiles() {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(TryDir(), ignored))
        if (entry.path().extension() == ".keys") names.insert(entry.path().filename().string());
    return {names.begin(), names.end()};
}

struct TryHeader {
    int area = -1, line = -1, passes = 0;
};

bool ReadTryHeader(const fs::path& file, TryHeader& header) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in) return false;
    char first[256] = {};
    const bool read = std::fgets(first, sizeof first, in) != nullptr;
    std::fclose(in);
    return read && std::sscanf(first, "# try %d:%d passes %d", &header.area, &header.line, &header.passes) == 3;
}

class StageTryTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StageTryTest, DoesNotClearTheStage) {
    const std::string name = GetParam();
    const fs::path file = TryDir() / name;
    int stage = -1;
    ASSERT_EQ(std::sscanf(name.c_str(), "stage%d-", &stage), 1) << name << " names no stage";
    TryHeader header;
    ASSERT_TRUE(ReadTryHeader(file, header)) << name << ": first line is not '# try A:L passes P'";
    ASSERT_TRUE(header.area >= 0 && header.area < kAreaCount && header.line >= 1 && header.passes > 0) << name;
    EXPECT_EQ(kAreaFirstStage[header.area] + header.line - 1, stage) << "the header's run plays another stage";

    std::vector<KeySpan> spans;
    std::string error;
    ASSERT_TRUE(LoadKeyScript(file.string(), spans, error)) << error;
    ASSERT_FALSE(spans.empty()) << "a try with no keys proves nothing";

    auto state = PlayThroughRunAndSelect(file, header.area, header.line, header.passes);
    ASSERT_EQ(state["passes"], std::to_string(header.passes)) << "the runner did not run the try";
    EXPECT_EQ(state["g_Stage"], std::to_string(stage)) << "the try left the stage";
    EXPECT_NE(state["g_GoalReached"], "1") << name << " clears the stage";
    EXPECT_NE(state["g_Scene"], "5") << name << " reaches the clear screen";
    EXPECT_NE(state["stage.challengeCleared"], "1") << name << " records a clear";
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) { return KeysFileTestName(info.param); }

INSTANTIATE_TEST_SUITE_P(Tries, StageTryTest, ::testing::ValuesIn(TryFiles()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageTryTest);

}  // namespace
