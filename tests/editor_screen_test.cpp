// The editor's host states frame by frame: the dropped folder, the loading, the editor screen's controls,
// the test play with its side panel and the way back.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/edit_model.h"
#include "editor/edit_tools.h"
#include "editor/editor_close.h"
#include "editor/editor_host.h"
#include "editor/editor_resources.h"
#include "editor/editor_screen.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_io.h"
#include "editor/whole_file_write.h"
#include "platform/draw.h"
#include "platform/draw_log.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/window.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "support/headless_game.h"
#include "support/stage_fixture.h"
#include "scenes/game_ctrl.h"
#include "scenes/title.h"
#include "system/game_globals.h"
#include "progress/progress.h"
#include "system/resources.h"
#include "system/system.h"

namespace {

constexpr int kEditedStage = 2;

// A distinct opaque colour per cell of a 16 x 16 sheet of 32-pixel cells.
uint32_t SheetCellColor(int sheet, int cell) {
    return 0xFF000000u | static_cast<uint32_t>(sheet) << 16 | static_cast<uint32_t>(cell) << 8 | 0x11u;
}

void WriteSheet(const TempDir& dir, const std::string& path, int sheet) {
    Surface image(16 * 32, 16 * 32, false);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) image.Row(y)[x] = SheetCellColor(sheet, (y / 32) * 16 + x / 32);
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(image, png));
    dir.WriteFile(path, std::string(png.begin(), png.end()));
}

constexpr int kTileSheet = 1;
constexpr int kIconSheet = 2;
constexpr int kBackSheet = 3;

class EditorScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        StageSketch sketch;
        sketch.Floor(0, {"################", "#..............#", "#..............#", "#######.########"});
        WriteStageFiles(sketch, stages_.path(), kEditedStage);
        folder_ = stages_.path() + "/Stage";
        WriteSheet(data_, "image/map.png", kTileSheet);
        WriteSheet(data_, "image/Editor/AdditionalIcon.png", kIconSheet);
        WriteSheet(data_, "image/Editor/Back.png", kBackSheet);
        game_ = std::make_unique<HeadlessGame>(data_.path());
        HeadlessSetMouse(0, 0, 0);
        // No folder dropped yet, whatever an earlier test in this process loaded.
        g_StageFolder[0] = '\0';
        EnterEditorHost();
    }
    void TearDown() override { g_StageFileWriteCall = ::write; }

    void Pass() { ASSERT_TRUE(game_->RunPass()); }
    // One pass showing the stage and floor, with the pointer away from the toolbar: what it drew.
    DrawLog PassShowing(int stage, int floor) {
        g_EditStage = stage;
        g_EditFloor = floor;
        HeadlessSetMouse(300, 300, 0);
        DrawLog log;
        SetDrawLog(&log);
        Pass();
        SetDrawLog(nullptr);
        return log;
    }
    void Passes(int count) {
        for (int i = 0; i < count; ++i) Pass();
    }
    // A press on one frame and the release on the next.
    void Click(int x, int y) {
        HeadlessSetMouse(x, y, 1);
        Pass();
        HeadlessSetMouse(x, y, 0);
        Pass();
    }
    void LoadFolder() {
        HeadlessDropFile(folder_);
        Pass();
        ASSERT_EQ(g_SysState, 4);
        Passes(kStageCount);
        ASSERT_EQ(g_SysState, 5);
    }

    // A test play on the game's own pictures, so that the select has its map to draw, led from the title
    // (as a game over or the pause menu lead there) into the stage select. One game at a time: the first
    // one's controller goes with it.
    void EnterATestPlaysStageSelect() {
        delete game_->system().gameCtrl;
        g_GameCtrl = nullptr;
        game_.reset();
        game_ = std::make_unique<HeadlessGame>(RepoDataDir());
        EnterEditorHost();
        LoadFolder();
        Click(950, 510);
        ASSERT_EQ(g_SysState, 7);
        HeadlessSetMouse(700, 300, 0);
        g_Scene = 0;
        HeadlessSetKey(kKeyZ, true);
        for (int i = 0; i < 200 && g_Scene != 10; ++i) Pass();
        HeadlessReleaseAllKeys();
        ASSERT_EQ(g_Scene, 10);
        Passes(60);
    }

    TempDir data_;
    TempDir stages_;
    std::string folder_;
    std::unique_ptr<HeadlessGame> game_;
};

TEST_F(EditorScreenTest, DroppedFolderLoadsOverSixtyFourFramesIntoTheEditor) {
    EXPECT_GE(BackBuffer().width, 1018);
    EXPECT_GE(BackBuffer().height, 600);
    Passes(3);
    EXPECT_EQ(g_SysState, 3);  // the prompt waits for a drop

    HeadlessDropFile(folder_);
    Pass();
    EXPECT_EQ(g_SysState, 4);
    EXPECT_EQ(std::string(g_StageFolder), folder_);
    Passes(kStageCount - 1);
    EXPECT_EQ(g_SysState, 4);
    Pass();
    EXPECT_EQ(g_SysState, 5);
    EXPECT_EQ(g_LoadStage, kStageCount);
    // The stage read from the folder is the editor's model now.
    EXPECT_EQ(g_EditMap[kEditedStage][0][EditPass][0][0], 0);
    EXPECT_EQ(g_EditMap[kEditedStage][0][EditPass][1][1], 255);
    Pass();
    EXPECT_EQ(g_SysState, 5);
    EXPECT_EQ(g_LoadNoticeFrames, kNoticeFrames - 1);  // the load notice shows on the first editor frame
}

TEST_F(EditorScreenTest, OverlongDropsAreRefusedWholeAndTheNextFolderIsTaken) {
    const std::string tooLongForWriting = "/tmp/" + std::string(kStageFolderMaxLength - 4, 'a');
    const std::string tooLongForTheKit = "/tmp/" + std::string(5000, 'b');
    for (const std::string& path : {tooLongForWriting, tooLongForTheKit}) {
        SCOPED_TRACE(path.size());
        HeadlessDropFile(path);
        Pass();
        EXPECT_EQ(g_SysState, 3);
        EXPECT_EQ(g_StageFolder[0], '\0');
    }
    const std::string longest =
        stages_.path() + "/" + std::string(kStageFolderMaxLength - stages_.path().size() - 1, 'c');
    std::filesystem::create_directories(longest);
    HeadlessDropFile(longest);
    Pass();
    EXPECT_EQ(g_SysState, 4);
    EXPECT_EQ(std::string(g_StageFolder), longest);
}

TEST_F(EditorScreenTest, ToolbarTabsAndTogglesFollowClicks) {
    LoadFolder();
    struct Case {
        int x, y;
        int stage, floor, tab, tool, objectsShown;
    };
    const Case cases[] = {
        {140, 40, 1, 0, 0, kToolPen, 1},      // stage +
        {40, 40, 0, 0, 0, kToolPen, 1},       // stage -
        {40, 40, 0, 0, 0, kToolPen, 1},       // stage - at the first stage does nothing
        {320, 75, 0, 1, 0, kToolPen, 1},      // floor + reacts below its picture
        {210, 60, 0, 0, 0, kToolPen, 1},      // floor -
        {1015, 50, 0, 0, 3, kToolPen, 1},     // last tab at its right edge
        {645, 30, 0, 0, 1, kToolPen, 1},      // tab 1
        {420, 40, 0, 0, 1, kToolEraser, 1},   // eraser
        {775, 530, 0, 0, 1, kToolEraser, 0},  // toggle 1 hides the objects
        {470, 50, 0, 0, 1, kToolPen, 0},      // pen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Click(c.x, c.y);
        EXPECT_EQ(g_EditStage, c.stage);
        EXPECT_EQ(g_EditFloor, c.floor);
        EXPECT_EQ(g_EditTab, c.tab);
        EXPECT_EQ(g_EditTool, c.tool);
        EXPECT_EQ(g_LayerVisible[1], c.objectsShown);
    }
    for (int i = 0; i < 3; ++i) Click(320, 40);
    Click(320, 40);
    EXPECT_EQ(g_EditFloor, 3);  // + at the top floor does nothing
    // A press dragged onto a button is no click.
    HeadlessSetMouse(100, 300, 1);
    Pass();
    HeadlessSetMouse(140, 40, 1);
    Pass();
    HeadlessSetMouse(140, 40, 0);
    Pass();
    EXPECT_EQ(g_EditStage, 0);
}

TEST_F(EditorScreenTest, PalettePickSetsTheBrushAndNumberKeysItsReadCount) {
    LoadFolder();
    Click(645, 30);   // objects tab
    Click(420, 40);   // eraser, so the pick has something to switch back
    Click(529, 140);  // x 528..531 still counts to column 0; row 1 holds the pressure plate
    EXPECT_EQ(g_Brush.code, 192);
    EXPECT_EQ(g_EditTool, kToolPen);
    Click(540 + 40 * 11, 140);  // an empty slot changes nothing
    EXPECT_EQ(g_Brush.code, 192);

    Click(770, 30);   // links and texts
    Click(540, 380);  // text 1, read count 1
    EXPECT_EQ(g_Brush.code, 576);
    EXPECT_EQ(g_Brush.values[EditTextCount], 1);
    HeadlessSetKey(kKey3, true);
    HeadlessSetKey(kKey7, true);
    Pass();
    HeadlessReleaseAllKeys();
    Pass();
    EXPECT_EQ(g_Brush.values[EditTextCount], 7);  // the highest digit of the frame wins
}

TEST_F(EditorScreenTest, TestButtonStartsThePlayAndThePanelSwitchesAndReturns) {
    LoadFolder();
    for (int i = 0; i < kEditedStage; ++i) Click(140, 40);
    ASSERT_EQ(g_EditStage, kEditedStage);

    HeadlessSetMouse(950, 510, 1);
    Pass();
    EXPECT_EQ(g_SysState, 6);
    HeadlessSetMouse(950, 510, 0);
    Pass();
    EXPECT_EQ(g_SysState, 7);
    EXPECT_EQ(g_Scene, 3);
    EXPECT_EQ(g_Stage, kEditedStage);
    EXPECT_EQ(g_Floor, 0);
    EXPECT_EQ(g_Lives, 1024);

    // Held over the button, a switch toggles once only.
    HeadlessSetMouse(900, 220, 1);
    Passes(5);
    HeadlessSetMouse(900, 220, 0);
    Pass();
    EXPECT_EQ(g_PassThrough, 1);
    EXPECT_EQ(g_FastMode, 0);
    Click(900, 320);
    EXPECT_EQ(g_FastMode, 1);
    Click(900, 220);
    EXPECT_EQ(g_PassThrough, 0);
    EXPECT_EQ(g_SysState, 7);

    Click(900, 470);
    EXPECT_EQ(g_SysState, 5);
    EXPECT_EQ(g_FastMode, 1);  // the switches carry over to the next test play
    EXPECT_EQ(g_EditStage, kEditedStage);
}

// The colour at the centre of a map cell as DrawEditorMap leaves it.
uint32_t MapCellPixel(int x, int y) { return ReadImagePixel(kBackBuffer, 32 * x + 16, 88 + 32 * y + 16); }

TEST_F(EditorScreenTest, MapViewDrawsTheShownLayersAndOnlyIconsThatExist) {
    LoadFolder();
    EditFloor& floor = CurrentEditFloor();
    floor[EditGround][3][4] = 5;
    floor[EditEnemyCtrl][6][7] = 3;   // icon 194
    floor[EditEnemyCtrl][8][9] = 70;  // past the icon sheet: nothing
    floor[EditEnemyDir][10][2] = 0;   // down, icon 178
    struct Case {
        int toggle;  // hidden, -1 none
        uint32_t ground, ctrl, badCtrl, dir;
    };
    const uint32_t black = 0xFF000000u;
    const Case cases[] = {
        {-1, SheetCellColor(kTileSheet, 5), SheetCellColor(kIconSheet, 194), black,
         SheetCellColor(kIconSheet, 178)},
        {0, black, SheetCellColor(kIconSheet, 194), black, SheetCellColor(kIconSheet, 178)},
        {3, SheetCellColor(kTileSheet, 5), black, black, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        for (int i = 0; i < kLayerToggleCount; ++i) g_LayerVisible[i] = i == c.toggle ? 0 : 1;
        g_EditCursorX = g_EditCursorY = -1;
        ClearDrawTarget();
        DrawEditorMap();
        EXPECT_EQ(MapCellPixel(3, 4), c.ground);
        EXPECT_EQ(MapCellPixel(6, 7), c.ctrl);
        EXPECT_EQ(MapCellPixel(8, 9), c.badCtrl);
        EXPECT_EQ(MapCellPixel(10, 2), c.dir);
    }

    // A paste preview running past the right edge: top and bottom lines reach the map's last column.
    const uint32_t red = 0xFFFF0000u;
    g_EditTool = kToolPaste;
    g_SelStartX = 0, g_SelEndX = 3, g_SelStartY = 0, g_SelEndY = 1;
    g_EditCursorX = 14, g_EditCursorY = 2;
    ClearDrawTarget();
    DrawEditorMap();
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 511, 32 * 2 + 90), red);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 511, 32 * 3 + 118), red);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 32 * 14 + 2, 32 * 3 + 100), red);
    EXPECT_NE(ReadImagePixel(kBackBuffer, 500, 32 * 3 + 100), red);  // no right side
}

TEST_F(EditorScreenTest, TheTestClickFrameDrawsNothingOfTheEditor) {
    LoadFolder();
    HeadlessSetMouse(700, 590, 0);  // over nothing that reacts
    Pass();
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 300, 10), SheetCellColor(kBackSheet, 300 / 32));
    HeadlessSetMouse(950, 510, 1);
    Pass();
    EXPECT_EQ(g_SysState, 6);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 300, 10), 0xFF000000u);
}

TEST_F(EditorScreenTest, OutputWritesTheStagesOrSaysHowManyFilesFailed) {
    LoadFolder();
    Click(950, 560);
    EXPECT_EQ(g_WriteFailedFiles, 0);
    EXPECT_EQ(g_WriteNoticeFrames, kNoticeFrames - 2);  // shown on the click and the release frame
    EXPECT_EQ(g_LoadNoticeFrames, 0);                   // the output notice ends the load notice
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/stage63/Enemy63-3.csv"));

    // A folder that turned into a file cannot take the stage folders: the notice must not claim success.
    std::filesystem::remove_all(folder_);
    stages_.WriteFile("Stage", "not a folder");
    Click(950, 560);
    EXPECT_EQ(g_WriteFailedFiles, kStageCount * kFloorCount * 2);
    // Nor is there a log to point to.
    EXPECT_TRUE(g_WriteNotice.warning);
    EXPECT_STREQ(g_WriteNotice.second, "ログも書けません");
    EXPECT_EQ(g_WriteNoticeFrames, kWarningNoticeFrames - 2);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(EditorScreenTest, LoadSaysWhatItCouldNotReadAndWhenThereWasNoStage) {
    stages_.WriteFile("Stage/stage07/Enemy07-2.csv", "1,2,abc\r\n");
    LoadFolder();
    EXPECT_TRUE(g_LoadNotice.warning);
    EXPECT_STREQ(g_LoadNotice.first, "読めないファイル 1件");
    EXPECT_STREQ(g_LoadNotice.second, "ログを確認してください");
    EXPECT_EQ(g_LoadNoticeFrames, kWarningNoticeFrames);
    EXPECT_NE(ReadBytes(folder_ + "/stage_log.txt").find("\tS7:F2\tNot read whole: Enemy07-2.csv line 1 field 3\r\n"),
              std::string::npos);
    // Without a log to point to, the notice names the file itself.
    ShowLoadNotice(1, false, true, 0);
    EXPECT_STREQ(g_LoadNotice.second, "Enemy07-2.csv 1行3列");
}

// Each output's log names only what that output found: a damaged file that an output has written anew
// (its floor was edited) is named no more at the next one, while a file still kept is named at each.
TEST_F(EditorScreenTest, EachOutputsLogNamesOnlyTheDamageThatOutputFound) {
    // Floor 2: the top row read whole, then cut short; floor 3: damaged in its first line.
    const std::string whole = ReadBytes(folder_ + "/stage02/stage02-0.csv");
    stages_.WriteFile("Stage/stage07/stage07-2.csv", whole.substr(0, whole.find("\r\n") + 2 + 3));
    stages_.WriteFile("Stage/stage07/stage07-3.csv", "1,2,abc\r\n");
    LoadFolder();
    const std::string log = folder_ + "/stage_log.txt";
    const std::string repairedRead = "\tS7:F2\tNot read whole: stage07-2.csv";
    const std::string keptRead = "\tS7:F3\tNot read whole: stage07-3.csv line 1 field 3\r\n";
    const std::string kept = "\tS7:F3\tKept as it was (read damaged, floor not edited): stage07-3.csv\r\n";
    ASSERT_NE(ReadBytes(log).find(repairedRead), std::string::npos);

    g_EditTab = 0;
    g_EditTool = kToolEraser;
    g_EditStage = 7;
    g_EditFloor = 2;
    Click(16, 88 + 16);  // a wall of the top row goes
    ASSERT_TRUE(g_FloorEdited[7][2]);
    for (int output = 1; output <= 3; ++output) {
        SCOPED_TRACE(output);
        Click(950, 560);
        EXPECT_EQ(g_WriteFailedFiles, 0);
        EXPECT_EQ(g_KeptFiles, 1);
        const std::string text = ReadBytes(log);
        // The first output found floor 2 damaged and wrote it; from then on it is whole on disk.
        EXPECT_EQ(text.find(repairedRead) != std::string::npos, output == 1) << text;
        EXPECT_EQ(text.find("stage07-2.csv") != std::string::npos, output == 1) << text;
        EXPECT_NE(text.find(keptRead), std::string::npos) << text;
        EXPECT_NE(text.find(kept), std::string::npos) << text;
    }
}

TEST_F(EditorScreenTest, ADroppedFileIsRefusedAndAFolderWithoutStagesIsSaidSo) {
    const std::string file = stages_.WriteFile("notes.txt", "not a stage folder");
    HeadlessDropFile(file);
    Pass();
    EXPECT_EQ(g_SysState, 3);
    EXPECT_EQ(g_StageFolder[0], '\0');

    HeadlessDropFile(stages_.MakeDir("empty"));
    Pass();
    ASSERT_EQ(g_SysState, 4);
    Passes(kStageCount);
    ASSERT_EQ(g_SysState, 5);
    EXPECT_TRUE(g_LoadNotice.warning);
    EXPECT_STREQ(g_LoadNotice.first, "ステージがありません");
    // Still a start for new stages: nothing is written before an output.
    EXPECT_TRUE(std::filesystem::is_empty(stages_.path() + "/empty"));
}

TEST(EditorNoticeTest, OutputNoticesReportEveryFailureAndPointToTheLogOnlyWhenThereIsOne) {
    struct Case {
        int failed, kept;
        bool log;
        bool warning;
        const char* first;
        const char* second;  // nullptr: the time taken
    };
    const Case cases[] = {
        {0, 0, true, false, "書き出し完了", nullptr},
        {3, 0, true, true, "書き出し失敗 3件", "ログを確認してください"},
        {3, 0, false, true, "書き出し失敗 3件", "ログも書けません"},
        {0, 0, false, true, "ログを書き出せません", "ステージは書き出しました"},
        {0, 2, true, true, "書き出し完了", "読めない2件は元のまま"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failed << " " << c.kept << " " << c.log);
        g_LoadNoticeFrames = 5;
        ShowWriteNotice(c.failed, c.kept, c.log, 12);
        EXPECT_EQ(g_WriteNotice.warning, c.warning);
        EXPECT_STREQ(g_WriteNotice.first, c.first);
        EXPECT_STREQ(g_WriteNotice.second, c.second != nullptr ? c.second : "(12 ms)");
        EXPECT_EQ(g_WriteNoticeFrames, c.warning ? kWarningNoticeFrames : kNoticeFrames);
        EXPECT_EQ(g_LoadNoticeFrames, 0);
    }
}

// Each text drawn in the frame as the set of pixels it covers.
std::vector<std::vector<int>> TextPixels(const DrawLog& log) {
    std::vector<std::vector<int>> texts;
    for (const DrawOp& op : log.ops) {
        if (op.kind != DrawOpKind::kCoverage) continue;
        std::vector<int> pixels;
        for (int y = 0; y < op.height; ++y)
            for (int x = 0; x < op.width; ++x)
                if (op.coverage[static_cast<size_t>(y * op.width + x)] != 0)
                    pixels.push_back((op.y1 + y) * 4096 + op.x1 + x);
        std::sort(pixels.begin(), pixels.end());
        texts.push_back(pixels);
    }
    return texts;
}

TEST_F(EditorScreenTest, NoTwoTextsOfTheStatusAreaOverlapWhileAFailureShows) {
    LoadFolder();
    // The brush with the longest name of the ground tab, and a text brush for the read count.
    for (const char* tab : {"ground", "texts"}) {
        SCOPED_TRACE(tab);
        if (std::string(tab) == "ground") {
            Click(580, 50);
            Click(529, 100);
        } else {
            Click(770, 30);
            Click(540, 380);
        }
        ASSERT_NE(g_Brush.code, -1);
        std::filesystem::remove_all(folder_);
        stages_.WriteFile("Stage", "not a folder");
        Click(950, 560);
        ASSERT_TRUE(g_WriteNotice.warning);
        HeadlessSetMouse(300, 200, 0);  // over the map, so the cursor's X and Y show too
        DrawLog log;
        SetDrawLog(&log);
        Pass();
        SetDrawLog(nullptr);
        const std::vector<std::vector<int>> texts = TextPixels(log);
        ASSERT_GE(texts.size(), 6u);
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                std::vector<int> shared;
                std::set_intersection(texts[i].begin(), texts[i].end(), texts[j].begin(), texts[j].end(),
                                      std::back_inserter(shared));
                EXPECT_TRUE(shared.empty()) << "texts " << i << " and " << j << " overlap at x "
                                            << shared.front() % 4096 << ", y " << shared.front() / 4096;
            }
        std::filesystem::remove(folder_);
        std::filesystem::create_directories(folder_);
    }
}

TEST_F(EditorScreenTest, ATestPlaysClearAndSaveLeaveTheSaveFileAndTheRecordsAlone) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        std::filesystem::remove(data_.path() + "/" + kSaveFileName);
        if (saved) ASSERT_TRUE(WriteSaveFile());
        const std::string before = ReadBytes(data_.path() + "/" + kSaveFileName);
        const StageRecord stageBefore = *g_StageRecords[0];
        const ResumeRecord resumeBefore = g_ResumeRecords[0];
        if (!saved) LoadFolder();
        g_EditStage = 0;
        Click(950, 510);
        ASSERT_EQ(g_SysState, 7);
        // What the clear screen and the pause menu's save do, in the middle of the test play.
        Passes(10);
        g_Area = g_AreaStage = g_PlayMode = 0;  // the test play's stage is area 0's first
        RecordStageClear();
        SaveGame();
        EXPECT_EQ(g_StageRecords[0]->cleared, 1);
        Passes(30);
        Click(900, 470);
        ASSERT_EQ(g_SysState, 5);

        EXPECT_EQ(g_SaveEnabled, 1);
        EXPECT_EQ(std::filesystem::exists(data_.path() + "/" + kSaveFileName), saved);
        EXPECT_EQ(ReadBytes(data_.path() + "/" + kSaveFileName), before);
        EXPECT_EQ(g_StageRecords[0]->cleared, stageBefore.cleared);
        EXPECT_EQ(g_StageRecords[0]->bestTime, stageBefore.bestTime);
        EXPECT_EQ(g_ResumeRecords[0].valid, resumeBefore.valid);
        EXPECT_EQ(g_ResumeRecords[0].stage, resumeBefore.stage);
    }
}

TEST_F(EditorScreenTest, ClosingWithUnwrittenEditsAsksOnceThenEnds) {
    LoadFolder();
    g_CloseAskFrames = 0;
    // A click that changes nothing is no edit.
    g_Brush.code = -1;
    Click(100, 300);
    ASSERT_FALSE(g_EditsUnwritten);
    g_EditStage = kEditedStage;
    g_EditTab = 0;
    g_EditTool = kToolEraser;
    Click(16, 88 + 16);  // the wall at (0, 0) goes
    ASSERT_TRUE(g_EditsUnwritten);

    HeadlessRequestClose();
    ASSERT_TRUE(game_->RunPass());
    EXPECT_EQ(g_CloseAskFrames, kCloseConfirmFrames - 1);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 600, 2), PackColor(0, 0, 0) | 0xFF000000u);
    // Unanswered, the question goes and the next close asks again.
    Passes(kCloseConfirmFrames);
    EXPECT_EQ(g_CloseAskFrames, 0);
    HeadlessRequestClose();
    ASSERT_TRUE(game_->RunPass());
    Passes(10);
    HeadlessRequestClose();
    EXPECT_FALSE(game_->RunPass());
}

TEST_F(EditorScreenTest, ClosingAfterAnOutputOrFromATestPlaysTitle) {
    LoadFolder();
    g_CloseAskFrames = 0;
    g_EditTab = 0;
    g_EditTool = kToolEraser;
    g_EditStage = kEditedStage;
    Click(16, 88 + 16);
    ASSERT_TRUE(g_EditsUnwritten);
    // END on a test play's title asks first, as the window's close does.
    Click(950, 510);
    ASSERT_EQ(g_SysState, 7);
    g_Scene = 0;
    g_QuitRequest = 1;
    Pass();
    EXPECT_EQ(g_QuitRequest, 0);
    EXPECT_EQ(IsLibraryRunning(), 1);
    EXPECT_GT(g_CloseAskFrames, 0);
    Click(900, 470);
    ASSERT_EQ(g_SysState, 5);

    g_CloseAskFrames = 0;
    Click(950, 560);  // written: nothing left to lose
    EXPECT_FALSE(g_EditsUnwritten);
    HeadlessRequestClose();
    EXPECT_FALSE(game_->RunPass());
}

// An output that left some files unwritten has not saved the edits: the mark stays and a close still
// asks. Once every file is written, nothing is left to lose.
TEST_F(EditorScreenTest, AnOutputWithUnwrittenFilesKeepsTheEditsMarkedUnwritten) {
    // Fails the first write it is given, as a disk that is full for a moment.
    static int writes;
    const auto failFirstWrite = [](int fd, const void* data, size_t size) -> ssize_t {
        if (writes++ == 0) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
    struct Case {
        const char* what;
        int failedFiles;
        bool folderIsFile;  // else the first write fails
    };
    const Case cases[] = {
        {"the first file's write fails", 1, false},
        {"a stage's folder is a file", kFloorCount * 2, true},
    };
    LoadFolder();
    g_EditTab = 0;
    g_EditTool = kToolEraser;
    g_EditStage = kEditedStage;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        g_CloseAskFrames = 0;
        Click(16 + 32 * i, 88 + 16);  // a wall of the top row goes
        ASSERT_TRUE(g_EditsUnwritten);
        if (c.folderIsFile) {
            std::filesystem::remove_all(folder_ + "/stage05");
            stages_.WriteFile("Stage/stage05", "not a folder");
        } else {
            writes = 0;
            g_StageFileWriteCall = failFirstWrite;
        }
        Click(950, 560);
        EXPECT_EQ(g_WriteFailedFiles, c.failedFiles);
        EXPECT_TRUE(g_EditsUnwritten);
        HeadlessRequestClose();
        EXPECT_TRUE(game_->RunPass());
        EXPECT_GT(g_CloseAskFrames, 0);

        g_StageFileWriteCall = ::write;
        if (c.folderIsFile) std::filesystem::remove(folder_ + "/stage05");
        g_CloseAskFrames = 0;
        Click(950, 560);
        EXPECT_EQ(g_WriteFailedFiles, 0);
        EXPECT_FALSE(g_EditsUnwritten);
    }
    HeadlessRequestClose();
    EXPECT_FALSE(game_->RunPass());
}

TEST_F(EditorScreenTest, TheSidePanelAreaStaysClearInTheStageSelectOfATestPlay) {
    EnterATestPlaysStageSelect();
    // Only the panel's own white texts and frames on black: no colour of the select's art.
    int coloured = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 800; x < 1024; ++x) {
            const uint32_t p = ReadImagePixel(kBackBuffer, x, y);
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            if (r != g || g != b) ++coloured;
        }
    EXPECT_EQ(coloured, 0);
}

}  // namespace

namespace {

// The shipped background picture, as the editor shows it.
Surface ShippedEditorBack() {
    std::ifstream in(RepoDataDir() + "/image/Editor/Back.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Surface back;
    EXPECT_TRUE(DecodePng(bytes, back));
    return back;
}

TEST_F(EditorScreenTest, TheStageAndFloorDigitsLieInsideTheirBoxes) {
    LoadFolder();
    const Surface back = ShippedEditorBack();
    ASSERT_GE(back.width, 400);
    // The inside of the stage number's box, where no digit is drawn.
    const uint32_t boxFill = back.Row(50)[66];
    for (const int stage : {0, 8, 9, 63})
        for (const int floor : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage + 1 << ", floor " << floor + 1);
            const DrawLog log = PassShowing(stage, floor);
            int inToolbar = 0, outside = 0, firstOutside = 0;
            for (const std::vector<int>& text : TextPixels(log))
                for (const int pixel : text) {
                    const int x = pixel % 4096, y = pixel / 4096;
                    if (y >= 88 || x >= 400) continue;  // the toolbar's numbers
                    ++inToolbar;
                    if (back.Row(y)[x] != boxFill && outside++ == 0) firstOutside = pixel;
                }
            EXPECT_GT(inToolbar, 0);
            EXPECT_EQ(outside, 0) << "first at x " << firstOutside % 4096 << ", y " << firstOutside / 4096;
        }
}

}  // namespace

namespace {

struct Box {
    int x1, y1, x2, y2;  // (x2, y2) outside
    bool Meets(const Box& other) const {
        return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }
    bool Holds(const Box& other) const {
        return x1 <= other.x1 && other.x2 <= x2 && y1 <= other.y1 && other.y2 <= y2;
    }
};

// What a frame drew with the question up: the question's band (found by its red frame), the glyphs of
// its text and, apart, the boxes of everything else drawn as text or shapes.
struct QuestionFrame {
    Box band{0, 0, 0, 0};
    std::vector<Box> questionGlyphs;
    std::vector<Box> others;
};

QuestionFrame ReadQuestionFrame(const DrawLog& log) {
    QuestionFrame frame;
    const uint32_t bandFrame = PackColor(255, 80, 80) | 0xFF000000u;
    size_t bandOp = log.ops.size();
    for (size_t i = 0; i < log.ops.size(); ++i) {
        const DrawOp& op = log.ops[i];
        if (op.kind == DrawOpKind::kRect && op.filled == 0 && (op.color | 0xFF000000u) == bandFrame) {
            frame.band = {op.x1, op.y1, op.x2, op.y2};
            bandOp = i;
        }
    }
    for (size_t i = 0; i < log.ops.size(); ++i) {
        const DrawOp& op = log.ops[i];
        Box box{0, 0, 0, 0};
        if (op.kind == DrawOpKind::kCoverage) {
            box = {op.x1, op.y1, op.x1 + op.width, op.y1 + op.height};
        } else if (op.kind == DrawOpKind::kRect) {
            box = {op.x1, op.y1, op.x2, op.y2};
        } else {
            continue;
        }
        // The band's own black fill comes right before its frame.
        if (i + 1 == bandOp || i == bandOp) continue;
        if (i > bandOp && op.kind == DrawOpKind::kCoverage) {
            frame.questionGlyphs.push_back(box);
        } else {
            frame.others.push_back(box);
        }
    }
    return frame;
}

// The question stands where it hides nothing: in the editor not over the toolbar with its labels and
// numbers nor over the tabs; in a test play not over the game's picture (its slime counter and status
// strip) nor over the side panel's texts and frames. Its text lies inside its band.
TEST_F(EditorScreenTest, TheCloseQuestionCoversNothingOfTheEditorOrTheTestPlay) {
    LoadFolder();
    g_EditStage = kEditedStage;
    g_EditTool = kToolEraser;
    Click(16, 88 + 16);
    ASSERT_TRUE(g_EditsUnwritten);
    const Box toolbar{0, 0, 512, 88};
    const Box tabsAndPalette{512, 27, 1024, 600};
    const Box gamePicture{0, 0, 800, 600};
    for (const bool testPlay : {false, true}) {
        SCOPED_TRACE(testPlay ? "test play" : "editor");
        if (testPlay) {
            Click(950, 510);
            ASSERT_EQ(g_SysState, 7);
            Passes(5);
        }
        HeadlessSetMouse(300, 300, 0);
        g_CloseAskFrames = kCloseConfirmFrames;
        DrawLog log;
        SetDrawLog(&log);
        Pass();
        SetDrawLog(nullptr);
        const QuestionFrame frame = ReadQuestionFrame(log);
        ASSERT_GT(frame.band.x2, frame.band.x1);
        ASSERT_FALSE(frame.questionGlyphs.empty());
        for (const Box& glyph : frame.questionGlyphs) {
            EXPECT_TRUE(frame.band.Holds(glyph)) << "a glyph at x " << glyph.x1 << ", y " << glyph.y1;
        }
        if (testPlay) {
            EXPECT_FALSE(frame.band.Meets(gamePicture));
            for (const Box& other : frame.others) {
                // The game's picture is checked whole; what lies under all of the band is its backdrop.
                if (other.x1 < 800 || other.Holds(frame.band)) continue;
                EXPECT_FALSE(frame.band.Meets(other))
                    << "meets what is drawn at x " << other.x1 << ", y " << other.y1;
            }
        } else {
            EXPECT_FALSE(frame.band.Meets(toolbar));
            EXPECT_FALSE(frame.band.Meets(tabsAndPalette));
        }
    }
}

}  // namespace

namespace {

// The glyphs a text leaves in the draw log: where each lies and what it covers.
using Glyph = std::pair<int, std::vector<uint8_t>>;
std::vector<Glyph> Glyphs(const DrawLog& log) {
    std::vector<Glyph> glyphs;
    for (const DrawOp& op : log.ops) {
        if (op.kind == DrawOpKind::kCoverage) glyphs.emplace_back(op.y1 * 4096 + op.x1, op.coverage);
    }
    return glyphs;
}

// True when every glyph of the text, drawn as the help panel draws a row, is in the frame's log.
bool FrameShowsHelpRow(const DrawLog& frame, int row, const char* text) {
    DrawLog alone;
    SetDrawLog(&alone);
    DrawFormattedText(478, 150 + 20 * row, PackColor(90, 0, 0), g_Font20, "%s", text);
    SetDrawLog(nullptr);
    const std::vector<Glyph> shown = Glyphs(frame);
    const std::vector<Glyph> wanted = Glyphs(alone);
    if (wanted.empty()) return false;
    for (const Glyph& glyph : wanted) {
        if (std::find(shown.begin(), shown.end(), glyph) == shown.end()) return false;
    }
    return true;
}

// The select of a test play, where nothing is saved, does not claim that the game saves by itself.
TEST_F(EditorScreenTest, TheStageSelectOfATestPlaySaysNothingIsSaved) {
    EnterATestPlaysStageSelect();
    ASSERT_EQ(g_SaveEnabled, 0);
    for (const int saving : {0, 1}) {
        SCOPED_TRACE(saving);
        g_SaveEnabled = saving;
        DrawLog log;
        SetDrawLog(&log);
        Pass();
        SetDrawLog(nullptr);
        EXPECT_EQ(FrameShowsHelpRow(log, 6, "　このゲームはオートセ"), saving == 1);
        EXPECT_EQ(FrameShowsHelpRow(log, 7, "―ブです"), saving == 1);
        EXPECT_EQ(FrameShowsHelpRow(log, 6, "　テストプレイ中は"), saving == 0);
        EXPECT_EQ(FrameShowsHelpRow(log, 7, "セーブされません"), saving == 0);
    }
    g_SaveEnabled = 0;
}

}  // namespace
namespace {

// The glyphs of the toolbar, left of the tools: the stage and floor numbers.
std::vector<std::tuple<int, int, int, int, std::vector<uint8_t>>> ToolbarGlyphs(const DrawLog& log) {
    std::vector<std::tuple<int, int, int, int, std::vector<uint8_t>>> glyphs;
    for (const DrawOp& op : log.ops)
        if (op.kind == DrawOpKind::kCoverage && op.y1 < 88 && op.x1 < 400)
            glyphs.emplace_back(op.x1, op.y1, op.width, op.height, op.coverage);
    return glyphs;
}

// The numbers stand where the editor has always drawn them: from y 35, one digit further right than two.
TEST_F(EditorScreenTest, TheStageAndFloorNumbersStandWhereTheyAlwaysStood) {
    LoadFolder();
    for (const int stage : {0, 8, 9, 63})
        for (const int floor : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage + 1 << ", floor " << floor + 1);
            const DrawLog frame = PassShowing(stage, floor);
            DrawLog expected;
            SetDrawLog(&expected);
            const unsigned int white = PackColor(255, 255, 255);
            DrawFormattedText(stage + 1 >= 10 ? 73 : 85, 35, white, g_EditFont35, "%d", stage + 1);
            DrawFormattedText(260, 35, white, g_EditFont35, "%d", floor + 1);
            SetDrawLog(nullptr);
            EXPECT_FALSE(ToolbarGlyphs(expected).empty());
            EXPECT_TRUE(ToolbarGlyphs(frame) == ToolbarGlyphs(expected));
        }
}

}  // namespace
