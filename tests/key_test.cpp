// The keyboard counters, sampled once per main-loop pass with scripted keys.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/input.h"
#include "support/headless_game.h"
#include "system/key.h"

namespace {

// dir_ is declared before game_, so it is built first and game_ receives a folder that already
// exists.
class KeyTest : public ::testing::Test {
protected:
    KeyTest() : game_(dir_.path()) {
        HeadlessReleaseAllKeys();
        // All keys are released and one pass is run, so every counter in CKey starts at 0.
        game_.RunPass();  // every counter back to 0
    }

    CKey& key() { return *CKey::GetInstance(); }

    // Holds scanCode for count passes and returns the passes (1-based) in which the idiom fired on it.
    template <typename Idiom>
    std::vector<int> FiringFrames(int scanCode, int count, Idiom idiom) {
        std::vector<int> frames;
        HeadlessSetKey(scanCode, true);
        for (int pass = 1; pass <= count; ++pass) {
            EXPECT_TRUE(game_.RunPass());
            // The counter equals the number of passes the key has been held: 1 in the first pass,
            // then one more each pass.
            EXPECT_EQ(key().count[scanCode], pass);
            if (idiom(key().count[scanCode])) frames.push_back(pass);
        }
        // The release only takes effect at the next pass, so callers run one pass between holds so
        // that the next hold starts again at 1.
        HeadlessSetKey(scanCode, false);
        return frames;
    }

    TempDir dir_;
    HeadlessGame game_;
};

TEST_F(KeyTest, HoldIdiomsFireOnTheirFramesOnly) {
    // Expected firings: a press on pass 1 only, a start press on pass 2, a hold gesture on pass
    // 12, the menu repeat on 1 and then every 10 passes from 40, and the title repeat every 20
    // passes from 1.
    EXPECT_EQ(FiringFrames(kKeyZ, 70, IsPressFrame), (std::vector<int>{1}));
    game_.RunPass();
    EXPECT_EQ(FiringFrames(kKeyZ, 70, IsStartPressFrame), (std::vector<int>{2}));
    game_.RunPass();
    EXPECT_EQ(FiringFrames(kKeyX, 70, IsHoldGestureFrame), (std::vector<int>{12}));
    game_.RunPass();
    EXPECT_EQ(FiringFrames(kKeyDown, 70, IsMenuRepeatFrame), (std::vector<int>{1, 40, 50, 60, 70}));
    game_.RunPass();
    EXPECT_EQ(FiringFrames(kKeyUp, 70, IsTitleRepeatFrame), (std::vector<int>{1, 21, 41, 61}));
}

TEST_F(KeyTest, ReleaseDropsTheCounterToZeroAndANewHoldStartsAtOne) {
    HeadlessSetKey(kKeyZ, true);
    game_.RunPasses(5);
    EXPECT_EQ(key().Z, 5);
    HeadlessSetKey(kKeyZ, false);
    game_.RunPass();
    EXPECT_EQ(key().Z, 0);
    HeadlessSetKey(kKeyZ, true);
    game_.RunPass();
    EXPECT_EQ(key().Z, 1);
}

TEST_F(KeyTest, KeyPressedAndReleasedBetweenSamplesIsNeverSeen) {
    HeadlessSetKey(kKeyZ, true);
    HeadlessSetKey(kKeyZ, false);
    game_.RunPass();
    EXPECT_EQ(key().count[kKeyZ], 0);
    EXPECT_EQ(key().Z, 0);
}

TEST_F(KeyTest, NamedCopiesFollowTheirScanCodesAndKeysCountApart) {
    struct Named {
        int scanCode;
        // This pointer to member pairs each scan code with its named copy in CKey.
        int CKey::*copy;
    };
    const Named named[] = {{kKeyX, &CKey::X},          {kKeyZ, &CKey::Z},         {kKeyUp, &CKey::Up},
                           {kKeyDown, &CKey::Down},    {kKeyRight, &CKey::Right}, {kKeyLeft, &CKey::Left},
                           {kKeyEscape, &CKey::Escape}};
    // Key i goes down in pass i + 1, so after pass 7 key i has been held 7 - i frames.
    for (int i = 0; i < 7; ++i) {
        HeadlessSetKey(named[i].scanCode, true);
        game_.RunPass();
    }
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(named[i].scanCode);
        // Worked through: X (i = 0) goes down in pass 1 and counts 7 after pass 7, while Escape (i
        // = 6) goes down in pass 7 and counts 1.
        EXPECT_EQ(key().count[named[i].scanCode], 7 - i);
        EXPECT_EQ(key().*named[i].copy, 7 - i);
    }
    HeadlessSetKey(kKeyX, false);
    game_.RunPass();
    EXPECT_EQ(key().X, 0);
    // Releasing X zeroes only X; Z, at 6 after pass 7, reaches 7 in this pass.
    EXPECT_EQ(key().Z, 7);
}

TEST_F(KeyTest, CounterStopsAtIntMaxInsteadOfWrapping) {
    HeadlessSetKey(kKeyLeft, true);
    game_.RunPass();
    // The counter is set straight to INT_MAX - 1. Of the two passes that follow, the first reaches
    // INT_MAX and the second is expected to leave it there.
    key().count[kKeyLeft] = INT_MAX - 1;
    game_.RunPasses(2);
    EXPECT_EQ(key().count[kKeyLeft], INT_MAX);
    EXPECT_EQ(key().Left, INT_MAX);
}

}  // namespace
