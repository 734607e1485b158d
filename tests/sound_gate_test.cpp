// Event sounds: which kinds are gated, how the moved override opens a gate, and when gates re-arm.
#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/window.h"
#include "support/headless_game.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

class SoundGateTest : public ::testing::Test {
protected:
    SoundGateTest() : workingDir_(dir_.path()) {
        // Every event sound file exists; the headless backend records plays by file.
        for (int kind = 1; kind <= kEventSoundCount; ++kind) dir_.WriteFile(EventSoundPath(kind), "RIFF");
        ConfigureScreenMode(800, 600, 32, 60);
        InitializeLibrary();
        LoadResources();
        HeadlessClearSoundEvents();
        std::fill(std::begin(g_SoundGate), std::end(g_SoundGate), 0);
        g_MovedThisFrame = 0;
    }
    ~SoundGateTest() override { ShutdownLibrary(); }

    static int Plays(int kind) {
        int plays = 0;
        for (const SoundEvent& event : HeadlessSoundEvents()) {
            if (event.kind == SoundEventKind::kPlay && EventSoundKindOfPath(event.path.c_str()) == kind) {
                EXPECT_EQ(event.playType, 1);
                ++plays;
            }
        }
        return plays;
    }

    // One play frame's gate update with the slime on (x, y).
    static void SlimeOn(int x, int y) {
        g_PlayerX = x;
        g_PlayerY = y;
        UpdateSoundGates();
    }

    TempDir dir_;
    ScopedWorkingDir workingDir_;
};

TEST_F(SoundGateTest, EveryKindLoadsItsOwnFile) {
    for (int kind = 1; kind <= kEventSoundCount; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_NE(g_EventSound[kind], -1);
        EXPECT_EQ(EventSoundKindOfPath(EventSoundPath(kind)), kind);
    }
    EXPECT_EQ(EventSoundKindOfPath("SOUND/Gun10.WAV"), 1);
    EXPECT_EQ(EventSoundKindOfPath("sound/rocket13.mp3"), 0);
    EXPECT_EQ(EventSoundKindOfPath(nullptr), 0);
}

TEST_F(SoundGateTest, MissingFilesLeaveHandlesFailedAndIconLettersAreShiftJis) {
    // Only the event sounds exist in this data directory.
    EXPECT_EQ(g_FrameImage, -1);
    EXPECT_EQ(g_LightImage, -1);
    EXPECT_EQ(g_TileImage[0], -1);
    EXPECT_EQ(g_TileImage[255], -1);
    EXPECT_EQ(g_PlayerImage[47], -1);
    EXPECT_EQ(g_WarpGlow[3][54], -1);
    EXPECT_EQ(g_BlazeImage[62], -1);
    EXPECT_EQ(g_BgmPlay2, -1);

    // Full-width S W E H R B L Y P Q U K A in code page 932.
    const unsigned char second[kIconLetterCount] = {0x72, 0x76, 0x64, 0x67, 0x71, 0x61, 0x6B,
                                                    0x78, 0x6F, 0x70, 0x74, 0x6A, 0x60};
    for (int kind = 0; kind < kIconLetterCount; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(static_cast<unsigned char>(g_IconLetters[kind][0]), 0x82);
        EXPECT_EQ(static_cast<unsigned char>(g_IconLetters[kind][1]), second[kind]);
        EXPECT_EQ(g_IconLetters[kind][2], '\0');
    }
}

TEST_F(SoundGateTest, SecondPlayMusicLoadsAtThreeQuarterVolume) {
    dir_.WriteFile("sound/jiguzagu.mp3", "ID3");
    HeadlessClearSoundEvents();
    LoadResources();
    std::vector<int> volumes;
    for (const SoundEvent& event : HeadlessSoundEvents()) {
        if (event.kind == SoundEventKind::kVolume) {
            EXPECT_EQ(event.path, "sound/jiguzagu.mp3");
            volumes.push_back(event.volume);
        }
    }
    EXPECT_EQ(volumes, std::vector<int>{192});
}

TEST_F(SoundGateTest, GateRulesPerKind) {
    struct Case {
        int kind;
        int gate;   // before the call
        int moved;  // g_MovedThisFrame
        bool plays;
        int gateAfter;
    };
    const Case cases[] = {
        // Gated kinds: an armed gate or the moved override lets the sound through and closes the gate.
        {1, 0, 0, true, 1},
        {1, 1, 0, false, 1},
        {1, 1, 1, true, 1},
        {3, 0, 0, true, 1},
        {3, 1, 0, false, 1},
        {3, 1, 1, true, 1},
        {5, 0, 0, true, 1},
        {5, 1, 0, false, 1},
        {5, 1, 1, true, 1},
        {9, 0, 0, true, 1},
        {9, 1, 0, false, 1},
        {9, 1, 1, true, 1},
        {14, 0, 0, true, 1},
        {14, 1, 0, false, 1},
        {14, 1, 1, true, 1},
        // The door ignores the moved override.
        {7, 0, 0, true, 1},
        {7, 0, 1, true, 1},
        {7, 1, 0, false, 1},
        {7, 1, 1, false, 1},
        // Ungated kinds always play and leave their gate slot alone.
        {2, 1, 0, true, 1},
        {4, 0, 0, true, 0},
        {6, 1, 0, true, 1},
        {12, 1, 0, true, 1},
        {16, 1, 0, true, 1},
        {22, 1, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " gate " << c.gate << " moved " << c.moved);
        HeadlessClearSoundEvents();
        g_SoundGate[c.kind] = static_cast<unsigned char>(c.gate);
        g_MovedThisFrame = c.moved;
        PlayEventSound(c.kind);
        EXPECT_EQ(Plays(c.kind), c.plays ? 1 : 0);
        EXPECT_EQ(g_SoundGate[c.kind], c.gateAfter);
    }
}

TEST_F(SoundGateTest, KindsOutsideTheTablePlayNothing) {
    unsigned char gatesBefore[kEventSoundCount + 1];
    std::copy(std::begin(g_SoundGate), std::end(g_SoundGate), gatesBefore);
    for (int kind : {0, 23, -1, INT_MAX, INT_MIN}) PlayEventSound(kind);
    EXPECT_TRUE(HeadlessSoundEvents().empty());
    EXPECT_TRUE(std::equal(std::begin(g_SoundGate), std::end(g_SoundGate), gatesBefore));
}

TEST_F(SoundGateTest, GatedSoundPlaysOncePerTileAndAgainAfterAMove) {
    SlimeOn(2, 9);
    SlimeOn(2, 9);  // standing still
    HeadlessClearSoundEvents();
    EXPECT_EQ(g_MovedThisFrame, 0);
    PlayEventSound(3);
    PlayEventSound(3);
    SlimeOn(2, 9);
    PlayEventSound(3);
    EXPECT_EQ(Plays(3), 1);

    SlimeOn(4, 0);  // the frame after the move: every trigger sounds, except the door's second
    EXPECT_EQ(g_MovedThisFrame, 1);
    PlayEventSound(14);
    PlayEventSound(14);
    PlayEventSound(7);
    PlayEventSound(7);
    EXPECT_EQ(Plays(14), 2);
    EXPECT_EQ(Plays(7), 1);

    SlimeOn(4, 0);  // still on the tile: the override is gone
    EXPECT_EQ(g_MovedThisFrame, 0);
    PlayEventSound(14);
    EXPECT_EQ(Plays(14), 2);
    SlimeOn(4, 1);
    PlayEventSound(3);
    EXPECT_EQ(Plays(3), 2);
}

TEST_F(SoundGateTest, NewStageOrFloorDoesNotReArmGates) {
    SlimeOn(7, 15);
    SlimeOn(7, 15);
    PlayEventSound(9);
    g_Stage = 5;
    g_Floor = 2;
    SlimeOn(7, 15);  // the new stage starts the slime on the same tile
    PlayEventSound(9);
    EXPECT_EQ(Plays(9), 1);
    EXPECT_EQ(g_SoundGate[9], 1);
}

}  // namespace
