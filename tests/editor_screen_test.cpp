// The editor's host states frame by frame: the dropped folder, the loading, the editor screen's controls,
// the test play with its side panel and the way back.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editor/edit_model.h"
#include "editor/edit_tools.h"
#include "editor/editor_host.h"
#include "editor/editor_screen.h"
#include "editor/palette.h"
#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "support/headless_game.h"
#include "support/stage_fixture.h"
#include "system/game_globals.h"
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

    void Pass() { ASSERT_TRUE(game_->RunPass()); }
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
}

}  // namespace
