// The shipped stages are ones the editor keeps: loaded from data/Stage, imported into the editor's
// model, converted back by the checker and written, they give the shipped files byte for byte, and the
// checker finds nothing in them but the final trigger, which has no palette entry.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "editor/editor_host.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"
#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "system/system.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFinalTriggerCode = 151;

void SetStageFolder(const std::string& path) {
    ASSERT_LE(path.size(), static_cast<size_t>(kStageFolderMaxLength));
    std::memset(g_StageFolder, 0, sizeof g_StageFolder);
    std::memcpy(g_StageFolder, path.data(), path.size());
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileName(bool enemyFile, int stage, int floor) {
    char name[40];
    std::snprintf(name, sizeof name, "stage%02d/%s%02d-%d.csv", stage, enemyFile ? "Enemy" : "stage", stage,
                  floor);
    return name;
}

}  // namespace

TEST(ShippedStagesEditor, LoadedAndWrittenWithoutEditsTheyComeBackByteForByte) {
    const fs::path shipped = fs::path(RepoDataDir()) / "Stage";
    ASSERT_TRUE(fs::is_directory(shipped)) << shipped;
    SetStageFolder(shipped.string());
    for (g_LoadStage = 0; g_LoadStage < kStageCount; ++g_LoadStage) LoadEditStageCsv();
    // A fresh editor run: its palette, no bottom row of an earlier conversion.
    BuildPalette();
    std::fill(std::begin(g_TopRowPattern), std::end(g_TopRowPattern), 0);
    ImportStages();

    TempDir out;
    SetStageFolder(out.path());
    ConvertStages();
    ASSERT_EQ(WriteStageCsv(), 0);

    int compared = 0;
    for (bool enemyFile : {false, true})
        for (int stage = 0; stage < kStageCount; ++stage)
            for (int floor = 0; floor < kFloorCount; ++floor) {
                const std::string name = FileName(enemyFile, stage, floor);
                const std::string expected = ReadBytes(shipped / name);
                ASSERT_FALSE(expected.empty()) << name;
                EXPECT_EQ(ReadBytes(fs::path(out.path()) / name), expected) << name;
                ++compared;
            }
    EXPECT_EQ(compared, 512);

    // Every finding is the unregistered-object finding of a final trigger cell, and each such cell has one.
    const std::string log = ReadBytes(fs::path(out.path()) / "stage_log.txt");
    ASSERT_FALSE(log.empty());
    int findings = 0;
    size_t start = 0;
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = log.substr(start, end - start);
        int s, f, x, y;
        if (std::sscanf(line.c_str(), "\tS%d:F%d:X%d:Y%d", &s, &f, &x, &y) != 4) continue;
        ++findings;
        ASSERT_TRUE(s >= 0 && s < kStageCount && f >= 0 && f < kFloorCount && IsInField(x, y)) << line;
        EXPECT_EQ(g_StageMapOrg[s][f][ObjectLayer][x][y], kFinalTriggerCode) << line;
        EXPECT_EQ(line.substr(line.find('\t', 1) + 1), "登録されていないオブジェクトが使われています。")
            << line;
    }
    int triggers = 0;
    for (int s = 0; s < kStageCount; ++s)
        for (int f = 0; f < kFloorCount; ++f)
            triggers += static_cast<int>(std::count(
                &g_StageMapOrg[s][f][ObjectLayer][0][0],
                &g_StageMapOrg[s][f][ObjectLayer][0][0] + kFieldSize * kFieldSize, kFinalTriggerCode));
    EXPECT_EQ(findings, triggers);
    EXPECT_EQ(triggers, 1);
}
