// Start-up, shutdown, frame operations, the headless clock and the dropped-file list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/kit.h"
#include "platform/render_internal.h"
#include "platform/surface.h"

namespace {

// Every test starts with an 800x600, 32-bit, 60 Hz mode, the library running, file drop on and an
// empty dropped-file list.
class KitLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mode must be set before InitializeLibrary; the back buffer is sized from it.
        ConfigureScreenMode(800, 600, 32, 60);
        ASSERT_EQ(InitializeLibrary(), 0);
        EnableFileDrop(1);
        // Clearing the list keeps paths dropped in an earlier test from showing up here.
        ClearDroppedFiles();
    }
    void TearDown() override { ShutdownLibrary(); }
};

bool FrameOperationsFail() {
    // This is true only when all three calls fail with a nonzero result; && stops at the first
    // call that returns 0, so the later calls are then not made.
    return PumpWindowMessages() != 0 && ClearDrawTarget() != 0 && PresentFrame() != 0;
}

TEST_F(KitLifecycleTest, StartUpSizesTheBackBufferAndFramesRun) {
    EXPECT_EQ(IsLibraryRunning(), 1);
    EXPECT_EQ(BackBuffer().width, 800);
    EXPECT_EQ(BackBuffer().height, 600);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(ClearScreenLog(), 0);
    EXPECT_EQ(PresentFrame(), 0);
}

TEST_F(KitLifecycleTest, ShutdownStopsFramesIsHarmlessTwiceAndStartUpWorksAgain) {
    EXPECT_EQ(ShutdownLibrary(), 0);
    EXPECT_EQ(IsLibraryRunning(), 0);
    // After shutdown every frame operation returns nonzero, and calling shutdown a second time
    // still returns 0.
    EXPECT_TRUE(FrameOperationsFail());
    EXPECT_EQ(ShutdownLibrary(), 0);
    EXPECT_TRUE(FrameOperationsFail());

    ASSERT_EQ(InitializeLibrary(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(PresentFrame(), 0);
    // The presented-frame count covers only the one present since the restart.
    EXPECT_EQ(HeadlessPresentedFrames(), 1);
}

TEST_F(KitLifecycleTest, ClosedWindowEndsEveryFrameOperationUntilRestart) {
    EXPECT_EQ(PumpWindowMessages(), 0);
    HeadlessRequestClose();
    // After HeadlessRequestClose the next pump returns nonzero, and from then on pumping, clearing
    // and presenting all fail.
    EXPECT_NE(PumpWindowMessages(), 0);
    EXPECT_TRUE(FrameOperationsFail());

    ShutdownLibrary();
    ASSERT_EQ(InitializeLibrary(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0) << "shutdown withdrew the request";
}

TEST_F(KitLifecycleTest, CloseRequestedBeforeStartUpEndsTheFirstPump) {
    ShutdownLibrary();
    HeadlessRequestClose();
    // A close requested while the library is down is still pending after start-up. PresentFrame
    // succeeds, and the first pump then ends the run.
    ASSERT_EQ(InitializeLibrary(), 0);
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_NE(PumpWindowMessages(), 0);
}

TEST_F(KitLifecycleTest, ClearDrawTargetBlackensTheBackBuffer) {
    // Index 12345 lies well within the 800 * 600 = 480000 pixels.
    BackBuffer().pixels[12345] = 0xFFFFFFFFu;
    ASSERT_EQ(ClearDrawTarget(), 0);
    // The back buffer clears to 0xFF000000: a full alpha byte with the colour bits at zero.
    EXPECT_EQ(BackBuffer().pixels[12345], 0xFF000000u);
}

// Every pixel, the last few of an odd-sized target too: opaque targets black, targets with alpha clear.
TEST_F(KitLifecycleTest, ClearDrawTargetEmptiesEveryPixelOfTheTarget) {
    struct Case {
        int width, height, withAlpha;
        uint32_t cleared;
    };
    // withAlpha -1 stands for the back buffer; 7x3 and 5x3 give 21 and 15 pixels, the one with
    // alpha clearing to 0 and the one without to opaque black.
    for (const Case& c : {Case{800, 600, -1, 0xFF000000u}, Case{7, 3, 1, 0u}, Case{5, 3, 0, 0xFF000000u}}) {
        const int handle =
            c.withAlpha < 0 ? kBackBuffer : CreateDrawableImage(c.width, c.height, c.withAlpha);
        ImageRef image;
        ASSERT_TRUE(LookupImage(handle, image));
        // The pixels are filled with a nonzero value first, so any pixel the clear skips shows up
        // in the comparison.
        std::fill(image.surface->pixels.begin(), image.surface->pixels.end(), 0x12345678u);
        ASSERT_EQ(SelectDrawTarget(handle), 0);
        ASSERT_EQ(ClearDrawTarget(), 0);
        EXPECT_EQ(image.surface->pixels, std::vector<uint32_t>(size_t(c.width) * c.height, c.cleared))
            << c.width << "x" << c.height;
        SelectDrawTarget(kBackBuffer);
    }
}

TEST_F(KitLifecycleTest, ClockAdvancesBySixtiethsPerPresentedFrame) {
    // In headless mode the clock read by timeGetTime moves only when a frame is presented.
    uint32_t start = timeGetTime();
    const int frames[] = {1, 2, 3, 59, 60, 61, 3600};
    int presented = 0;
    for (int n : frames) {
        while (presented < n) {
            PresentFrame();
            ++presented;
        }
        // The expected value is n * 1000 / 60 in whole milliseconds: 1 frame gives 16, 3 give 50
        // (not 3 * 16 = 48), 61 give 1016 and 3600 give 60000. So the time follows the frame
        // count, not a sum of rounded steps.
        EXPECT_EQ(timeGetTime() - start, static_cast<uint32_t>(n * 1000 / 60)) << "frame " << n;
    }
    EXPECT_EQ(HeadlessPresentedFrames(), 3600);

    HeadlessSetClock(5000);
    // HeadlessSetClock sets the time outright, and the next two presents add 33 ms on top of it,
    // which is 2 * 1000 / 60.
    EXPECT_EQ(timeGetTime(), 5000u);
    PresentFrame();
    PresentFrame();
    EXPECT_EQ(timeGetTime(), 5033u);
}

TEST_F(KitLifecycleTest, DroppedPathsComeMostRecentFirstAndAreRemoved) {
    HeadlessDropFile("/tmp/first");
    HeadlessDropFile("/tmp/second");
    char buffer[64];
    // HeadlessDropFile only queues a path; it joins the list at the next pump.
    EXPECT_EQ(TakeDroppedFilePath(buffer, sizeof buffer), -1) << "drops arrive with the pump";
    PumpWindowMessages();
    ASSERT_EQ(TakeDroppedFilePath(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "/tmp/second");
    ASSERT_EQ(TakeDroppedFilePath(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "/tmp/first");
    EXPECT_EQ(TakeDroppedFilePath(buffer, sizeof buffer), -1);

    HeadlessDropFile("/tmp/third");
    PumpWindowMessages();
    // ClearDroppedFiles empties the list even though the third path was never taken.
    ClearDroppedFiles();
    EXPECT_EQ(TakeDroppedFilePath(buffer, sizeof buffer), -1);
}

TEST_F(KitLifecycleTest, DroppedPathThatDoesNotFitIsRefusedWholeAndRemoved) {
    HeadlessDropFile("/tmp/kept");
    HeadlessDropFile("/tmp/abcdefgh");  // 13 bytes and its terminator
    PumpWindowMessages();

    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    // "/tmp/abcdefgh" needs 14 bytes, one more than the capacity of 13. It is refused with -1,
    // only an empty string is written, and the path is removed, so the next take returns
    // "/tmp/kept".
    EXPECT_EQ(TakeDroppedFilePath(buffer, 13), -1);
    EXPECT_EQ(buffer[0], '\0') << "no cut-short path is left behind";
    EXPECT_EQ(buffer[1], 'x') << "nothing written past the capacity";

    ASSERT_EQ(TakeDroppedFilePath(buffer, 11), 0) << "exactly fitting: 10 bytes and the terminator";
    EXPECT_STREQ(buffer, "/tmp/kept");
    // A null buffer is refused with -1.
    EXPECT_EQ(TakeDroppedFilePath(nullptr, 10), -1);
}

TEST_F(KitLifecycleTest, DropsAreIgnoredWhileFileDropIsDisabled) {
    EnableFileDrop(0);
    HeadlessDropFile("/tmp/ignored");
    PumpWindowMessages();
    EnableFileDrop(1);
    char buffer[64];
    // A drop made while file drop was off is discarded at the pump, and turning file drop back on
    // does not bring it back.
    EXPECT_EQ(TakeDroppedFilePath(buffer, sizeof buffer), -1);
}

}  // namespace
