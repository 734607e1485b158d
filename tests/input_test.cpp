// Scripted keyboard and mouse as the game reads them, sampled at each message pump.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/kit.h"

namespace {

// Every test starts with no key held, the mouse at 0,0 with no buttons down and the library
// running; TearDown shuts the library down again.
class InputTest : public ::testing::Test {
protected:
    // The scripted keys and mouse are reset before InitializeLibrary, so the first pump of a test
    // samples none of the input an earlier test left behind.
    void SetUp() override {
        HeadlessReleaseAllKeys();
        HeadlessSetMouse(0, 0, 0);
        ASSERT_EQ(InitializeLibrary(), 0);
    }
    void TearDown() override { ShutdownLibrary(); }
};

TEST_F(InputTest, ScriptedKeysAppearAfterThePump) {
    HeadlessSetKey(kKeyZ, true);
    HeadlessSetKey(kKeyRControl, true);
    // Scripting alone does not change what IsKeyHeld reports; only PumpWindowMessages copies the
    // scripted state in.
    EXPECT_EQ(IsKeyHeld(kKeyZ), 0) << "input is sampled at the pump, not when scripted";

    PumpWindowMessages();
    char state[256];
    // ReadKeyboardState fills one byte per scan code, 1 for held and 0 for not, and the loop
    // checks all 256 entries so that no other code was set by mistake.
    ASSERT_EQ(ReadKeyboardState(state), 0);
    for (int code = 0; code < 256; ++code) {
        bool expected = code == kKeyZ || code == kKeyRControl;
        EXPECT_EQ(state[code], expected ? 1 : 0) << "scan code " << code;
    }
    EXPECT_EQ(IsKeyHeld(kKeyZ), 1);
    EXPECT_EQ(IsKeyHeld(kKeyX), 0);

    HeadlessSetKey(kKeyZ, false);
    PumpWindowMessages();
    EXPECT_EQ(IsKeyHeld(kKeyZ), 0);
    EXPECT_EQ(IsKeyHeld(kKeyRControl), 1) << "a key stays held until changed";
}

TEST_F(InputTest, OutOfRangeScanCodesAreNeverHeld) {
    uint8_t all[256];
    // Every code from 0 to 255 is held, then -1 and 256 are scripted as well; they lie outside the
    // 256-entry table, and the test expects them to be ignored.
    for (uint8_t& held : all) held = 1;
    HeadlessSetKeys(all);
    HeadlessSetKey(-1, true);
    HeadlessSetKey(256, true);
    PumpWindowMessages();
    EXPECT_EQ(IsKeyHeld(255), 1);
    EXPECT_EQ(IsKeyHeld(-1), 0);
    EXPECT_EQ(IsKeyHeld(256), 0);
    // A null buffer is refused with -1.
    EXPECT_EQ(ReadKeyboardState(nullptr), -1);
}

TEST_F(InputTest, MousePositionAndButtons) {
    HeadlessSetMouse(417, 33, 2);
    PumpWindowMessages();
    int x = -1, y = -1;
    ASSERT_EQ(ReadMousePosition(&x, &y), 0);
    EXPECT_EQ(x, 417);
    EXPECT_EQ(y, 33);
    // The mask given as the third argument of HeadlessSetMouse comes back unchanged, so 2 and 3
    // read as 2 and 3.
    EXPECT_EQ(ReadMouseButtons(), 2);

    HeadlessSetMouse(1, 2, 3);
    PumpWindowMessages();
    EXPECT_EQ(ReadMouseButtons(), 3);
}

// A press and release that both fall between two pumps read as one pump held; a held button is not
// changed by a click of another.
TEST_F(InputTest, AClickShorterThanAFrameReadsAsHeldForOnePump) {
    HeadlessClickMouse(950, 566, 1);
    EXPECT_EQ(ReadMouseButtons(), 0) << "input is sampled at the pump";
    PumpWindowMessages();
    int x = -1, y = -1;
    ASSERT_EQ(ReadMousePosition(&x, &y), 0);
    EXPECT_EQ(x, 950);
    EXPECT_EQ(y, 566);
    EXPECT_EQ(ReadMouseButtons(), 1);
    PumpWindowMessages();
    // The second pump sees the release, so the button reads 0.
    EXPECT_EQ(ReadMouseButtons(), 0);

    HeadlessSetMouse(10, 10, 2);
    HeadlessClickMouse(10, 10, 1);
    PumpWindowMessages();
    // Button 2 is held and button 1 is clicked: one pump shows both as mask 3 (2 | 1), and the
    // next applies only the click's release, leaving 2.
    EXPECT_EQ(ReadMouseButtons(), 3);
    PumpWindowMessages();
    EXPECT_EQ(ReadMouseButtons(), 2);
}

TEST_F(InputTest, AQueuedPathIsTakenLikeADroppedOne) {
    EnableFileDrop(0);
    // While file drop is off, a queued path is refused with -1 and not kept; the takes below find
    // only two paths.
    EXPECT_EQ(QueueDroppedFilePath("/ignored"), -1);
    EnableFileDrop(1);
    HeadlessDropFile("/dropped");
    PumpWindowMessages();
    ASSERT_EQ(QueueDroppedFilePath("/queued"), 0);
    char path[64];
    // "/queued" was added after the drop, so it comes out first: the list hands back the most
    // recent entry, whether it was dropped or queued.
    ASSERT_EQ(TakeDroppedFilePath(path, sizeof path), 0);
    EXPECT_STREQ(path, "/queued");
    ASSERT_EQ(TakeDroppedFilePath(path, sizeof path), 0);
    EXPECT_STREQ(path, "/dropped");
    EXPECT_EQ(TakeDroppedFilePath(path, sizeof path), -1);
    // File drop is left off for the tests that follow.
    EnableFileDrop(0);
}

TEST_F(InputTest, ShutdownForgetsHeldInput) {
    HeadlessSetKey(kKeyEscape, true);
    HeadlessSetMouse(5, 5, 1);
    PumpWindowMessages();
    ShutdownLibrary();
    // No pump runs after the shutdown, so these zeros show that ShutdownLibrary itself forgets the
    // sampled key and button.
    EXPECT_EQ(IsKeyHeld(kKeyEscape), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
}

}  // namespace
