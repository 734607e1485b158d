// The stage loading screen: 64 passes of one stage slot each, the dots on the millisecond clock and the
// slime picture that follows them.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/surface.h"
#include "scenes/title.h"
#include "support/headless_game.h"
#include "system/system.h"

namespace {

// A distinct opaque colour per cell of the 8 x 6 player sheet.
uint32_t CellColor(int cell) { return 0xFF000000u | static_cast<uint32_t>(cell * 5 + 10) << 16 | 0x4080u; }

void WritePlayerSheet(const TempDir& dir) {
    Surface sheet(8 * 32, 6 * 32, false);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) sheet.Row(y)[x] = CellColor((y / 32) * 8 + x / 32);
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(sheet, png));
    dir.WriteFile("image/Player.png", std::string(png.begin(), png.end()));
}

// The cell the loading picture shows, read at its centre and near its top-left corner (scaled 4x).
int ShownCell() {
    uint32_t centre = ReadImagePixel(kBackBuffer, 400, 200);
    if (ReadImagePixel(kBackBuffer, 340, 140) != centre) return -1;
    for (int cell = 0; cell < 48; ++cell) {
        if (CellColor(cell) == centre) return cell;
    }
    return -1;
}

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePlayerSheet(dir_);
        // What a fresh program starts with; nothing in the game resets these.
        g_LoadStage = 0;
        g_LoadingDots = 0;
        g_LoadingDotTime = 0;
        g_TitleBlink = 0;
    }
    TempDir dir_;
};

TEST_F(LoadingScreenTest, DotsAdvanceAfterMoreThan125MsAndPickThePictureCell) {
    HeadlessGame game(dir_.path());
    EXPECT_GE(g_LoadingRow, 0);
    EXPECT_LE(g_LoadingRow, 11);
    g_LoadingRow = 11;  // the last group, cells 44..47

    // The first loading frame, on the clock as it runs: the stored time 0 lies in its past.
    ASSERT_TRUE(game.RunPass());
    EXPECT_EQ(ShownCell(), 44);
    EXPECT_EQ(g_LoadingDots, 1);

    struct Pass {
        uint32_t sinceFirst;  // ms on the clock after the first loading frame
        int cellShown;        // drawn before the dots move
        int dotsAfter;
    };
    const Pass passes[] = {
        {125, 45, 1},  // exactly 125 ms is not enough
        {126, 45, 2}, {200, 46, 2}, {252, 46, 3}, {378, 47, 0}, {378, 44, 0},
    };
    const uint32_t first = g_LoadingDotTime;
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.sinceFirst);
        HeadlessSetClock(first + pass.sinceFirst);
        ASSERT_TRUE(game.RunPass());
        EXPECT_EQ(ShownCell(), pass.cellShown);
        EXPECT_EQ(g_LoadingDots, pass.dotsAfter);
    }
    EXPECT_EQ(g_LoadingDotTime, first + 378);

    // The difference is unsigned, so a clock that wrapped past zero still counts forward.
    g_LoadingDotTime = 0xFFFFFFF0u;
    HeadlessSetClock(100);
    game.RunPass();
    EXPECT_EQ(g_LoadingDots, 0);
    HeadlessSetClock(110);
    game.RunPass();
    EXPECT_EQ(g_LoadingDots, 1);
}

TEST_F(LoadingScreenTest, SixtyFourLoadingPassesThenBuildAndGameInPass65) {
    HeadlessGame game(dir_.path());  // no Stage folder at all
    EXPECT_EQ(g_SysState, 0);
    ASSERT_EQ(game.RunPasses(kLoadingPasses - 1), kLoadingPasses - 1);
    EXPECT_EQ(g_SysState, 0);
    EXPECT_EQ(g_LoadStage, 63);

    HeadlessSetClock(5000);
    ASSERT_TRUE(game.RunPass());
    EXPECT_EQ(g_LoadStage, 64);
    EXPECT_EQ(g_SysState, 1);
    EXPECT_EQ(g_LoadDoneTime, 5000);
    EXPECT_NE(ShownCell(), -1);  // the 64th pass still shows the loading screen

    // The build and the title's first frame share pass 65: the title counter has already ticked once.
    ASSERT_TRUE(game.RunPass());
    EXPECT_EQ(g_SysState, 2);
    EXPECT_EQ(g_LoadStage, 64);
    EXPECT_EQ(g_TitleBlink, -1);
    ASSERT_EQ(game.RunPasses(10), 10);
    EXPECT_EQ(g_SysState, 2);
    EXPECT_EQ(g_LoadStage, 64);
}

TEST_F(LoadingScreenTest, EmptyStageFolderStillTakes64Passes) {
    dir_.MakeDir("Stage/stage00");
    HeadlessGame game(dir_.path());
    game.RunPasses(kLoadingPasses - 1);
    EXPECT_EQ(g_SysState, 0);
    game.RunPass();
    EXPECT_EQ(g_SysState, 1);
}

TEST_F(LoadingScreenTest, ClosedWindowEndsTheLoopAtTheNextPassWithoutReadingOn) {
    HeadlessGame game(dir_.path());
    ASSERT_EQ(game.RunPasses(10), 10);
    HeadlessRequestClose();
    EXPECT_FALSE(game.RunPass());
    EXPECT_FALSE(game.RunPass());
    EXPECT_EQ(g_LoadStage, 10);
    EXPECT_EQ(g_SysState, 0);
}

TEST_F(LoadingScreenTest, LoadsTheShippedDataWithoutTrouble) {
    HeadlessGame game(RepoDataDir());
    EXPECT_EQ(game.RunThroughLoading(), kLoadingPasses + 1);
    EXPECT_EQ(g_SysState, 2);
    EXPECT_EQ(g_LoadStage, 64);
}

}  // namespace
