// The stage file reader on the editor's file shape, on missing, short and garbage files, and the
// live-grid helpers.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "support/stage_fixture.h"
#include "system/game_globals.h"
#include "system/system.h"

namespace fs = std::filesystem;

namespace {

// A value per cell that differs between layers, columns and rows.
int Pattern(int floor, int layer, int x, int y, int salt) {
    // Mod 256 keeps every value in 0..255. For example, Pattern(1, 0, 0, 0, 0) is 61 and
    // Pattern(2, 0, 3, 9, 0) is 122 + 15 + 99 = 236.
    return (salt + floor * 61 + layer * 37 + x * 5 + y * 11) % 256;
}

// Enemy cells use salt 100, so an enemy value landing in the stage grid, or the reverse, shows as
// a mismatch.
StageSketch PatternSketch() {
    StageSketch sketch;
    for (int f = 0; f < kFloorCount; ++f)
        for (int l = 0; l < kLayerCount; ++l)
            for (int x = 0; x < kFieldSize; ++x)
                for (int y = 0; y < kFieldSize; ++y) {
                    sketch.Set(f, l, x, y, Pattern(f, l, x, y, 0));
                    sketch.SetEnemy(f, l, x, y, Pattern(f, l, x, y, 100));
                }
    return sketch;
}

// Sets every stage and enemy cell of one stored slot, so the tests can tell cells the reader wrote
// from cells it left alone.
void FillStored(int slot, int value) {
    for (auto& floor : g_StageMapOrg[slot])
        for (auto& layer : floor)
            for (auto& column : layer)
                for (int& cell : column) cell = value;
    for (auto& floor : g_EnemyMapOrg[slot])
        for (auto& layer : floor)
            for (auto& column : layer)
                for (int& cell : column) cell = value;
}

// Opening in binary writes "\r\n" and BOM bytes exactly as given. Parent folders are made first so
// that "Stage/stageNN/..." can be opened.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(StageReader, SketchFilesHaveTheEditorsShape) {
    // Floor 1 of the sketch, serialized the way the editor writes it.
    const std::string text = StageCsvText(PatternSketch().stage[1]);
    std::vector<std::string> lines;
    // Splits on CRLF only. Text after the last CRLF is dropped, which loses nothing because the
    // file must end in CRLF, as checked below.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 68u);  // 4 blocks of 16 lines, each followed by an empty line
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        // With 17 lines per block, indices 16, 33, 50 and 67 are the blank separators. Every other
        // line holds 16 values and so 15 commas.
        if (i % 17 == 16) {
            EXPECT_EQ(lines[i], "") << i;
        } else {
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 15) << i;
            EXPECT_NE(lines[i].back(), ',') << i;
        }
    }
    // The first value of the file is layer 0, cell (0, 0) of floor 1, which is Pattern 61.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(',')), std::to_string(Pattern(1, 0, 0, 0, 0)));
}

TEST(StageReader, ReadsEveryLayerOfTheEightFilesOfTheSlotInTheirCells) {
    TempDir dir;
    ScopedWorkingDir inside(dir.path());
    const StageSketch sketch = PatternSketch();
    // The files are written under the temporary working directory, so the relative "Stage/..."
    // paths the reader opens resolve there.
    WriteStageFiles(sketch, dir.path(), 37);
    g_LoadStage = 37;
    LoadStageCsv();

    EXPECT_EQ(0, std::memcmp(g_StageMapOrg[37], sketch.stage, sizeof sketch.stage));
    EXPECT_EQ(0, std::memcmp(g_EnemyMapOrg[37], sketch.enemy, sizeof sketch.enemy));
    // g_LoadPath keeps the last path opened.
    EXPECT_STREQ(g_LoadPath, "Stage/stage37/Enemy37-3.csv");  // enemy files come last
    // Other slots stay untouched.
    EXPECT_EQ(g_StageMapOrg[36][0][0][0][0], 0);
    EXPECT_EQ(g_StageMapOrg[38][3][3][15][15], 0);
}

TEST(StageReader, MissingFilesLeaveTheirFloorsAsTheyWere) {
    TempDir dir;
    ScopedWorkingDir inside(dir.path());
    FillStored(5, 42);
    // Only stage floor 2 and enemy floor 0 exist.
    WriteStageFiles(PatternSketch(), dir.path(), 5, 0b0100, 0b0001);
    LoadStageCsv(5);

    for (int f = 0; f < kFloorCount; ++f) {
        SCOPED_TRACE(f);
        // PassLayer, LinkLayer and WaitLayer match layers 0, 3 and 2 of Pattern.
        EXPECT_EQ(g_StageMapOrg[5][f][PassLayer][3][9], f == 2 ? Pattern(f, 0, 3, 9, 0) : 42);
        EXPECT_EQ(g_StageMapOrg[5][f][LinkLayer][15][15], f == 2 ? Pattern(f, 3, 15, 15, 0) : 42);
        EXPECT_EQ(g_EnemyMapOrg[5][f][WaitLayer][7][1], f == 0 ? Pattern(f, 2, 7, 1, 100) : 42);
    }
}

TEST(StageReader, NoStageFolderKeepsEverySlotAsItWas) {
    TempDir dir;
    ScopedWorkingDir inside(dir.path());
    // A nonzero fill shows any slot that a load wrongly clears as well as any it overwrites.
    for (int s = 0; s < kStageCount; ++s) FillStored(s, 7);  // 0 at program start
    for (int s = 0; s < kStageCount; ++s) LoadStageCsv(s);
    LoadStageCsv(-1);  // slots outside 0..63 read nothing
    LoadStageCsv(64);
    // Each grid is walked as one flat int array across all slots, sizeof(StageGrid) / sizeof(int)
    // cells long.
    const int* stage = &g_StageMapOrg[0][0][0][0][0];
    const int* enemy = &g_EnemyMapOrg[0][0][0][0][0];
    for (size_t i = 0; i < sizeof(StageGrid) / sizeof(int); ++i) {
        ASSERT_EQ(stage[i], 7) << i;
        ASSERT_EQ(enemy[i], 7) << i;
    }
}

TEST(StageReader, ShortOrGarbageFilesStopAtTheFailingReadAndKeepValuesUnchecked) {
    struct Case {
        const char* text;
        int expectRow0[6];  // cells (0..5, 0) of layer 0; the rest keeps 42
    };
    // Only floor 0's stage file exists. Values fill cells (0, 0), (1, 0) and onward along x, so
    // cell (0, 1) belongs to the next line.
    const Case cases[] = {
        {"1,2,3\r\n4", {1, 2, 3, 4, 42, 42}},           // ends early
        {"7,8,x,9,10,11", {7, 8, 42, 42, 42, 42}},      // a non-number stops every later read
        {"999,-5,300,0,1,2", {999, -5, 300, 0, 1, 2}},  // out-of-range values are kept as read
        {"", {42, 42, 42, 42, 42, 42}},                 // empty file
        {"\xEF\xBB\xBF" "5,6,7,8,9,10", {5, 6, 7, 8, 9, 10}},  // a spreadsheet's byte-order mark is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        ScopedWorkingDir inside(dir.path());
        FillStored(9, 42);
        WriteFile("Stage/stage09/stage09-0.csv", c.text);
        LoadStageCsv(9);
        for (int x = 0; x < 6; ++x) EXPECT_EQ(g_StageMapOrg[9][0][PassLayer][x][0], c.expectRow0[x]) << x;
        // Cell (0, 1) is checked in every case, including the case with all six values read, to
        // show that reading stops there.
        EXPECT_EQ(g_StageMapOrg[9][0][PassLayer][0][1], 42);
        EXPECT_EQ(g_StageMapOrg[9][0][LinkLayer][15][15], 42);
    }
}

TEST(StageReader, AcceptsAnyWhiteSpaceBeforeANumber) {
    TempDir dir;
    ScopedWorkingDir inside(dir.path());
    std::string text;
    for (int i = 0; i < kLayerCount * kFieldSize; ++i) {
        // Each line gives one row of 16 values, and kLayerCount * kFieldSize rows fill every
        // layer. The blank lines, spaces and tab are all skipped, so the last value, 16, lands in
        // LinkLayer cell (15, 15).
        text += "\n\n  1, 2,\t3,4,5,6,7,8,9,10,11,12,13,14,15,16\n";
    }
    WriteFile("Stage/stage00/stage00-1.csv", text);
    LoadStageCsv(0);
    EXPECT_EQ(g_StageMapOrg[0][1][PassLayer][0][0], 1);
    EXPECT_EQ(g_StageMapOrg[0][1][PassLayer][2][0], 3);
    EXPECT_EQ(g_StageMapOrg[0][1][LinkLayer][15][15], 16);
}

// A stage file larger than any stage file is damage: said on stderr before any of it is read, its floor
// left as it was. One of the largest size read is read as usual.
TEST(StageReader, FilesLargerThanAnyStageFileAreSaidAndNotRead) {
    struct Case {
        const char* what;
        size_t size;
        bool read;
    };
    const Case cases[] = {
        {"the largest read", kMostStageFileBytes, true},
        {"a byte larger", kMostStageFileBytes + 1, false},
        {"255 MiB", size_t{255} << 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ScopedWorkingDir inside(dir.path());
        FillStored(9, 42);
        const std::string path = "Stage/stage09/Enemy09-2.csv";
        WriteFile(path, "5,6,7,8,9,10");
        // Spaces, which the reader skips, or zeros past the end, sparse: no disk space taken.
        if (c.read) {
            // "5,6,7,8,9,10" is 12 bytes long, so the trailing spaces bring the file to exactly
            // kMostStageFileBytes.
            std::ofstream(path, std::ios::binary | std::ios::app) << std::string(c.size - 12, ' ');
        } else {
            // resize_file pads with zero bytes to the larger size.
            fs::resize_file(path, c.size);
        }
        ASSERT_EQ(fs::file_size(path), c.size);
        // The size message goes to stderr, so it is captured here to compare its exact text.
        testing::internal::CaptureStderr();
        LoadStageCsv(9);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_EnemyMapOrg[9][2][RouteLayer][0][0], c.read ? 5 : 42);
        EXPECT_EQ(g_EnemyMapOrg[9][2][RouteLayer][5][0], c.read ? 10 : 42);
        // A file that is read says nothing. A file that is too large is named with the path it was
        // opened by.
        EXPECT_EQ(said, c.read ? ""
                               : "miltafone: stage file " + path +
                                     " is not read: larger than the 64 KiB a stage file can be\n");
    }
}

TEST(LiveGrids, RestoreCopiesEveryStoredStageAndFillSetsEveryCell) {
    // Checks the first and last live slots, 0 and 63, for the fill value.
    FillLiveGrids(255);
    EXPECT_EQ(g_StageMap[63][3][3][15][15], 255);
    EXPECT_EQ(g_EnemyMap[0][0][0][0][0], 255);

    // Stored cells are changed after the fill, so the memcmp passes only if the restore copies
    // every slot from the stored grids.
    g_StageMapOrg[12][2][PassLayer][4][5] = 253;
    g_EnemyMapOrg[63][3][EnemyLinkLayer][15][15] = 7;
    RestoreLiveGrids();
    EXPECT_EQ(0, std::memcmp(g_StageMap, g_StageMapOrg, sizeof(StageGrid)));
    EXPECT_EQ(0, std::memcmp(g_EnemyMap, g_EnemyMapOrg, sizeof(StageGrid)));
}

TEST(LiveGrids, CellsOffTheFieldReadAsWallsAndIgnoreWrites) {
    FillLiveGrids(255);
    // The live helpers work on slot g_Stage, here slot 3.
    g_Stage = 3;
    EXPECT_EQ(LivePass(1, 15, 15), 255);
    // Each case is off by one in a single coordinate: x, y or floor outside 0..15 or 0..3.
    for (auto [floor, x, y] :
         {std::tuple{0, -1, 0}, {0, 16, 0}, {0, 0, -1}, {0, 0, 16}, {4, 0, 0}, {-1, 0, 0}}) {
        EXPECT_EQ(LivePass(floor, x, y), kCellBlocked);
        EXPECT_EQ(LiveCell(floor, GroundLayer, x, y), kCellEmpty);
        // These writes must be dropped. The check at 225 shows that none of them landed on the
        // neighbouring cell.
        SetLivePass(floor, x, y, 7);
    }
    // An in-range write changes just that one cell of slot 3.
    SetLivePass(1, 15, 15, 0);
    EXPECT_EQ(g_StageMap[3][1][PassLayer][15][15], 0);
    EXPECT_EQ(g_StageMap[3][1][PassLayer][14][15], 255);
}
