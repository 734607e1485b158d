// The editor's way of stages: stage files from the dropped folder into the stored grids, the importer into
// the eleven-layer model, the checker back into the grids with its log, and the CSV writer.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/edit_model.h"
#include "editor/editor_host.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"
#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "support/stage_fixture.h"
#include "system/system.h"

namespace fs = std::filesystem;

namespace {

using GridFloor = int[kLayerCount][kFieldSize][kFieldSize];

void FillFloor(GridFloor& floor, int value) {
    for (auto& layer : floor)
        for (auto& column : layer)
            for (int& cell : column) cell = value;
}

void FillGrids(int value) {
    for (int s = 0; s < kStageCount; ++s)
        for (int f = 0; f < kFloorCount; ++f) {
            FillFloor(g_StageMapOrg[s][f], value);
            FillFloor(g_EnemyMapOrg[s][f], value);
        }
}

bool SameFloor(const GridFloor& a, const GridFloor& b) { return std::memcmp(a, b, sizeof(GridFloor)) == 0; }

void SetStageFolder(const std::string& path) {
    ASSERT_LT(path.size(), sizeof g_StageFolder);
    std::memset(g_StageFolder, 0, sizeof g_StageFolder);
    std::memcpy(g_StageFolder, path.data(), path.size());
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a CR LF file; a bare LF fails the test.
std::vector<std::string> ReadLines(const std::string& path) {
    const std::string text = ReadBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(lines.back().find('\n'), std::string::npos) << lines.back();
    }
    EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
    return lines;
}

// '#' in the shape stands for any digit.
bool MatchesShape(const std::string& line, const std::string& shape) {
    if (line.size() != shape.size()) return false;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool ok = shape[i] == '#' ? line[i] >= '0' && line[i] <= '9' : line[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

// A fresh run of the editor: palette built, model empty, no earlier bottom row.
void StartEditor() {
    BuildPalette();
    ClearEditMap();
    ClearReadFaults();
    std::fill(std::begin(g_TopRowPattern), std::end(g_TopRowPattern), 0);
}

// Floor 0 and floor 1 of one stage with a cell of every kind the editor carries.
StageSketch EveryKindSketch() {
    StageSketch sketch;
    sketch.Legend('#', {kCellBlocked, 1, kCellEmpty, kCellEmpty})
        .Legend('.', {kCellEmpty, 16, kCellEmpty, kCellEmpty})
        .Legend('E', {kCellExit, 195, kCellEmpty, kCellEmpty})
        .Legend('t', {7, 16, kCellEmpty, 0})            // text square, one page
        .Legend('T', {3, 16, kCellEmpty, 2})            // text square in the exit row, three pages
        .Legend('b', {kCellEmpty, 64, kCellEmpty, 60})  // running belt on channel 60
        .Legend('p', {kCellEmpty, 69, kCellEmpty, 60})  // stopped belt
        .Legend('s', {kCellEmpty, 16, 23, 52})          // switch
        .Legend('d', {kCellEmpty, 16, 10, 52})          // door
        .Legend('k', {kCellEmpty, 16, 54, kCellEmpty})  // block
        .Legend('e', {kCellEmpty, 16, 84, kCellEmpty})  // enemy
        .Legend('w', {kCellEmpty, 32, 180, 12})         // warp, first end
        .Legend('W', {kCellEmpty, 32, 180, 13})         // warp, partner end
        .Legend('h', {kCellEmpty, 16, 52, 70})          // hole
        .Legend('o', {kCellEmpty, 16, 192, 70})         // pressure plate
        .Legend('i', {kCellEmpty, 16, 100, 70})         // hidden item
        .Legend('x', {kCellBlocked, 240, kCellEmpty, kCellEmpty});  // extended wall
    sketch.Floor(0, {"################", "#..............#", "#..t...........#", "#...b.s.d......#",
                     "#...p..........#", "#.....k...w....#", "#........e.....#", "#..............#",
                     "#...xx.........#", "#..............#", "#..............#", "#..............#",
                     "#..............#", "#..............#", "#..............#", "#EETEEEEEEEEEEE#"});
    sketch.Floor(1, {"################", "#..............#", "#.W............#", "#...h.o.i......#",
                     "#..............#", "################"});
    // The enemy on floor 0 is number 3; two route cells steer it.
    sketch.SetEnemy(0, EnemyLinkLayer, 9, 6, 3);
    sketch.SetEnemy(0, RouteLayer, 9, 8, 2).SetEnemy(0, SpeedLayer, 9, 8, 4).SetEnemy(0, WaitLayer, 9, 8, 16);
    sketch.SetEnemy(0, EnemyLinkLayer, 9, 8, 3);
    sketch.SetEnemy(0, RouteLayer, 12, 8, 5)
        .SetEnemy(0, WaitLayer, 12, 8, 0)
        .SetEnemy(0, EnemyLinkLayer, 12, 8, 3);
    sketch.SetEnemy(1, RouteLayer, 2, 4, 1).SetEnemy(1, WaitLayer, 2, 4, 1).SetEnemy(1, SpeedLayer, 2, 4, 16);
    return sketch;
}

}  // namespace

TEST(EditorConvert, ImportThenConvertGivesBackTheStoredGrids) {
    TempDir dir;
    SetStageFolder(dir.path());
    StartEditor();
    FillGrids(kCellEmpty);
    const StageSketch sketch = EveryKindSketch();
    constexpr int kSlot = 5;
    StoreStage(sketch, kSlot);

    ImportStages();
    EXPECT_EQ(g_EditMap[kSlot][0][EditObject][4][3], 64);  // the belt is an object in the editor
    EXPECT_EQ(g_EditMap[kSlot][0][EditGround][4][3], kEditUnset);
    EXPECT_EQ(g_EditMap[kSlot][1][EditWarpLink][2][2], 12);  // both ends carry the pair's number
    EXPECT_EQ(g_EditMap[kSlot][0][EditTextCount][3][15], 3);
    EXPECT_EQ(g_EditMap[kSlot][1][EditEnemyWait][2][4], 0);

    // What the checker does not write must show through: floors 0 and 1 get a marker, floor 2 (empty,
    // left out) keeps one.
    for (int f = 0; f < 2; ++f) {
        FillFloor(g_StageMapOrg[kSlot][f], 77);
        FillFloor(g_EnemyMapOrg[kSlot][f], 77);
    }
    FillFloor(g_StageMapOrg[kSlot][2], 77);
    ConvertStages();

    EXPECT_TRUE(SameFloor(g_StageMapOrg[kSlot][0], sketch.stage[0]));
    EXPECT_TRUE(SameFloor(g_StageMapOrg[kSlot][1], sketch.stage[1]));
    EXPECT_TRUE(SameFloor(g_EnemyMapOrg[kSlot][0], sketch.enemy[0]));
    // A wait of 1 has no palette entry: it imports as 0 and comes back as 0.
    GridFloor enemyFloor1;
    std::memcpy(enemyFloor1, sketch.enemy[1], sizeof enemyFloor1);
    enemyFloor1[WaitLayer][2][4] = 0;
    EXPECT_TRUE(SameFloor(g_EnemyMapOrg[kSlot][1], enemyFloor1));
    EXPECT_EQ(g_StageMapOrg[kSlot][2][PassLayer][0][0], 77);
    EXPECT_TRUE(SameFloor(g_StageMapOrg[kSlot][3], sketch.stage[3]));
}

TEST(EditorConvert, WrittenFilesAreReadBackByTheGameAndByTheEditor) {
    TempDir dir;
    SetStageFolder(dir.MakeDir("Stage"));
    ClearReadFaults();
    static StageGrid stageExpected, enemyExpected;
    for (int s = 0; s < kStageCount; ++s)
        for (int f = 0; f < kFloorCount; ++f)
            for (int l = 0; l < kLayerCount; ++l)
                for (int x = 0; x < kFieldSize; ++x)
                    for (int y = 0; y < kFieldSize; ++y) {
                        g_StageMapOrg[s][f][l][x][y] = (s * 7 + f * 61 + l * 37 + x * 5 + y * 11) % 256;
                        g_EnemyMapOrg[s][f][l][x][y] = (s * 3 + f * 17 + l * 29 + x * 13 + y * 7 + 100) % 256;
                    }
    // Values no stage file can hold keep their field, written as empty.
    g_StageMapOrg[12][2][GroundLayer][4][0] = -7;
    g_EnemyMapOrg[40][3][LinkLayer][15][15] = 300;
    std::memcpy(stageExpected, g_StageMapOrg, sizeof(StageGrid));
    std::memcpy(enemyExpected, g_EnemyMapOrg, sizeof(StageGrid));
    stageExpected[12][2][GroundLayer][4][0] = kCellEmpty;
    enemyExpected[40][3][LinkLayer][15][15] = kCellEmpty;

    EXPECT_EQ(WriteStageCsv(), 0);
    EXPECT_EQ(ReadBytes(dir.path() + "/Stage/stage12/stage12-2.csv"), StageCsvText(stageExpected[12][2]));
    EXPECT_EQ(ReadBytes(dir.path() + "/Stage/stage40/Enemy40-3.csv"), StageCsvText(enemyExpected[40][3]));

    {
        ScopedWorkingDir inside(dir.path());
        FillGrids(0);
        for (int s = 0; s < kStageCount; ++s) LoadStageCsv(s);
        EXPECT_EQ(std::memcmp(g_StageMapOrg, stageExpected, sizeof(StageGrid)), 0);
        EXPECT_EQ(std::memcmp(g_EnemyMapOrg, enemyExpected, sizeof(StageGrid)), 0);
    }
    FillGrids(9);
    for (g_LoadStage = 0; g_LoadStage < kStageCount; ++g_LoadStage) LoadEditStageCsv();
    EXPECT_EQ(std::memcmp(g_StageMapOrg, stageExpected, sizeof(StageGrid)), 0);
    EXPECT_EQ(std::memcmp(g_EnemyMapOrg, enemyExpected, sizeof(StageGrid)), 0);
}

TEST(EditorConvert, MissingFilesReadAsEmptyFloors) {
    TempDir dir;
    // Template characters in the folder's own name are left alone.
    const std::string folder = dir.MakeDir("Stage!**");
    SetStageFolder(folder);
    StageSketch sketch;
    sketch.Floor(0, {"#..#"});
    dir.WriteFile("Stage!**/stage03/stage03-0.csv", StageCsvText(sketch.stage[0]));
    // A file that ends early: the cells it does not reach are empty.
    dir.WriteFile("Stage!**/stage04/Enemy04-1.csv", "1,2,3\r\n");

    FillGrids(9);
    for (g_LoadStage = 0; g_LoadStage < kStageCount; ++g_LoadStage) LoadEditStageCsv();
    EXPECT_TRUE(SameFloor(g_StageMapOrg[3][0], sketch.stage[0]));
    GridFloor shortFile;
    FillFloor(shortFile, kCellEmpty);
    shortFile[RouteLayer][0][0] = 1;
    shortFile[RouteLayer][1][0] = 2;
    shortFile[RouteLayer][2][0] = 3;
    EXPECT_TRUE(SameFloor(g_EnemyMapOrg[4][1], shortFile));
    GridFloor empty;
    FillFloor(empty, kCellEmpty);
    int emptyFloors = 0;
    for (int s = 0; s < kStageCount; ++s)
        for (int f = 0; f < kFloorCount; ++f) {
            emptyFloors += SameFloor(g_StageMapOrg[s][f], empty);
            emptyFloors += SameFloor(g_EnemyMapOrg[s][f], empty);
        }
    EXPECT_EQ(emptyFloors, 2 * kStageCount * kFloorCount - 2);

    ImportStages();
    const EditFloor& missing = g_EditMap[7][2];
    for (int layer = 0; layer < kEditLayerCount; ++layer) {
        const int expected = layer == EditPass ? 255 : kEditUnset;
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y) ASSERT_EQ(missing[layer][x][y], expected) << layer;
    }
    EXPECT_EQ(g_EditMap[3][0][EditPass][0][0], 0);
    EXPECT_EQ(g_EditMap[3][0][EditGround][1][0], 2);
}

TEST(EditorConvert, LogListsTheFindingsOfAFaultyStage) {
    TempDir dir;
    SetStageFolder(dir.path());
    StartEditor();
    auto fillFloor = [](int stage, int floor, int pass, int ground) {
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y) {
                g_EditMap[stage][floor][EditPass][x][y] = pass;
                g_EditMap[stage][floor][EditGround][x][y] = ground;
            }
    };
    // Stage 1: walls with one opening in the bottom row at column 7.
    fillFloor(1, 0, 0, 1);
    g_EditMap[1][0][EditPass][7][15] = 255;
    // Stage 2, floor 0: walls, open at the top in column 7 (matching) and column 8 (not matching).
    EditFloor& bad = g_EditMap[2][0];
    fillFloor(2, 0, 0, 1);
    bad[EditPass][7][0] = 255;
    bad[EditPass][8][0] = 255;
    bad[EditTextPage][3][3] = 5;  // on a wall
    bad[EditPass][0][4] = kEditUnset;
    bad[EditPass][15][9] = 255;
    bad[EditPass][4][4] = 255;
    bad[EditGround][4][4] = 8;    // no ground entry
    bad[EditObject][5][5] = 151;  // no object entry
    bad[EditObject][5][6] = 48;   // a belt is a registered object
    bad[EditSwitchLink][6][6] = 49;
    bad[EditSwitchLink][6][7] = 101;
    bad[EditSwitchLink][6][8] = 80;
    bad[EditWarpLink][9][2] = 12;
    bad[EditWarpLink][9][3] = 12;
    bad[EditTextCount][10][10] = 2;  // no text here
    // Floor 1 holds the third end of warp pair 12; floors 2 and 3 are empty.
    fillFloor(2, 1, 0, 1);
    g_EditMap[2][1][EditWarpLink][9][4] = 12;
    // Texts and enemy settings alone do not make a floor.
    g_EditMap[2][2][EditTextPage][1][1] = 4;
    g_EditMap[2][2][EditEnemyDir][1][2] = 0;
    ConvertStages();

    const std::vector<std::string> lines = ReadLines(dir.path() + "/stage_log.txt");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(MatchesShape(lines[0], "Date\t####/##/##")) << lines[0];
    EXPECT_TRUE(MatchesShape(lines[1], "Time\t##:##:##")) << lines[1];
    const std::vector<std::string> expected = {
        "---Stage:0---",
        "\tS0:F0\tNot output",
        "---Stage:1---",
        "\tS1:F1\tNot output",
        "\tS1:F2\tNot output",
        "\tS1:F3\tNot output",
        "---Stage:2---",
        "\tS2:F0:X3:Y3\t壁の上にテキストがあります。",
        "\tS2:F0:X0:Y4\t側面が壁ではありません",
        "\tS2:F0:X15:Y9\t側面が壁ではありません",
        "\tS2:F0:X8:Y0\t前のステージと壁の位置が一致していません。",
        "\tS2:F0:X4:Y4\t登録されていない建材が使われています。",
        "\tS2:F0:X5:Y5\t登録されていないオブジェクトが使われています。",
        "\tS2:F0:X6:Y6\t範囲外のスイッチ番号が使われています。",
        "\tS2:F0:X6:Y7\t範囲外のスイッチ番号が使われています。",
        "\tS2:F0:X10:Y10\tテキストマス以外にテキスト読み込み個数が設定されています。",
        "\tS2:F1:X9:Y4\t同じワープリンクが3つ以上あります。",
        "\tS2:F2\tNot output",
        "\tS2:F3\tNot output",
        "---Stage:3---",
        "\tS3:F0\tNot output",
    };
    ASSERT_GE(lines.size(), 2 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[2 + i], expected[i]) << i;
    EXPECT_EQ(lines.size(), 2 + expected.size() + 2 * 60 + 1);
    EXPECT_EQ(lines.back(), "出力終了");

    // Findings never stop the conversion.
    const GridFloor& tiles = g_StageMapOrg[2][0];
    EXPECT_EQ(tiles[GroundLayer][4][4], 8);
    EXPECT_EQ(tiles[ObjectLayer][5][5], 151);
    EXPECT_EQ(tiles[GroundLayer][5][6], 48);
    EXPECT_EQ(tiles[ObjectLayer][5][6], kCellEmpty);
    EXPECT_EQ(tiles[LinkLayer][6][6], 49);
    EXPECT_EQ(tiles[LinkLayer][6][7], 101);
    EXPECT_EQ(tiles[LinkLayer][9][2], 12);
    EXPECT_EQ(tiles[LinkLayer][9][3], 13);
    EXPECT_EQ(g_StageMapOrg[2][1][LinkLayer][9][4], 13);
    EXPECT_EQ(tiles[PassLayer][3][3], kCellBlocked);
    EXPECT_EQ(tiles[PassLayer][7][15], kCellBlocked);
    EXPECT_EQ(g_StageMapOrg[1][0][PassLayer][7][15], kCellExit);
}

TEST(EditorConvert, FolderPathsThatDoNotFitAreRefusedNeverCut) {
    struct Case {
        size_t length;
        bool reads, logs, writes;
    };
    // The writer's stage folder name, the log path and the reader's path each have their own buffer.
    const Case cases[] = {{200, true, true, true},
                          {260, true, true, false},
                          {600, true, false, false},
                          {1010, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TempDir dir;
        std::string folder = dir.path();
        while (folder.size() < c.length)
            folder += "/" + std::string(std::min<size_t>(200, c.length - folder.size() - 1), 'd');
        ASSERT_EQ(folder.size(), c.length);
        fs::create_directories(folder);
        SetStageFolder(folder);
        StageSketch sketch;
        sketch.Floor(0, {"#.#"});
        fs::create_directories(folder + "/stage00");
        std::ofstream(folder + "/stage00/stage00-0.csv", std::ios::binary) << StageCsvText(sketch.stage[0]);

        StartEditor();
        FillGrids(9);
        g_LoadStage = 0;
        LoadEditStageCsv();
        EXPECT_EQ(g_StageMapOrg[0][0][GroundLayer][1][0], c.reads ? 2 : kCellEmpty);

        ConvertStages();
        EXPECT_EQ(WriteStageCsv(), c.writes ? 0 : 512);
        EXPECT_EQ(fs::exists(folder + "/stage63/Enemy63-3.csv"), c.writes);
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(folder))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        // Nothing is made under a shortened name: only the log and the stage folders, whole or not at all.
        const size_t expectedEntries = (c.logs ? 1 : 0) + (c.writes ? 64 : 1);
        EXPECT_EQ(entries.size(), expectedEntries);
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "stage_log.txt"), c.logs ? 1 : 0);
        if (c.logs) {
            const std::vector<std::string> lines = ReadLines(folder + "/stage_log.txt");
            const auto unwritten = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("Not written") != std::string::npos;
            });
            EXPECT_EQ(unwritten, c.writes ? 0 : 512);
            if (!c.writes) {
                EXPECT_EQ(lines.back(), "\tS63:F3\tNot written: Enemy63-3.csv");
            }
        }
    }
}

// Pass value 1 is a free cell without text in the game, so a text square of page 1 never shows.
TEST(EditorConvert, ATextSquareOfPageOneDrawsAFindingAtEachSuchCell) {
    TempDir dir;
    SetStageFolder(dir.path());
    StartEditor();
    EditFloor& floor = g_EditMap[0][1];
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y) {
            for (int f = 0; f < 2; ++f) {
                g_EditMap[0][f][EditPass][x][y] = x == 0 || x == 15 ? 0 : 255;
                g_EditMap[0][f][EditGround][x][y] = x == 0 || x == 15 ? 1 : 0;  // a ground makes the floor
            }
        }
    floor[EditTextPage][3][4] = 1;
    floor[EditTextPage][3][2] = 1;
    floor[EditTextPage][5][5] = 2;  // shows its page
    floor[EditPass][6][6] = 0;
    floor[EditTextPage][6][6] = 1;  // on a wall: that finding alone
    ConvertStages();

    const std::vector<std::string> lines = ReadLines(dir.path() + "/stage_log.txt");
    const std::vector<std::string> expected = {
        "---Stage:0---",
        "\tS0:F1:X3:Y2\tテキスト番号1のマスは表示されません。",
        "\tS0:F1:X3:Y4\tテキスト番号1のマスは表示されません。",
        "\tS0:F1:X6:Y6\t壁の上にテキストがあります。",
        "\tS0:F2\tNot output",
    };
    ASSERT_GE(lines.size(), 2 + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[2 + i], expected[i]) << i;
    // Converted all the same.
    EXPECT_EQ(g_StageMapOrg[0][1][PassLayer][3][4], kCellFreeNoText);
    EXPECT_EQ(g_StageMapOrg[0][1][PassLayer][5][5], 2);
}
