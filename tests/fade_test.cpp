// The two fades: the main fade's timeline, a take-over at black, turning back, and the menu fade.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/kit.h"
#include "scenes/fade.h"

namespace {

class FadeTest : public ::testing::Test {
protected:
    FadeTest() {
        ConfigureScreenMode(800, 600, 32, 60);
        InitializeLibrary();
        HeadlessReleaseAllKeys();
        g_FadeState = g_FadeAlpha = g_FadeCount = g_FadeDone = 0;
        g_MenuFadeState = g_MenuFadeAlpha = g_MenuFadeCount = 0;
    }
    ~FadeTest() override { ShutdownLibrary(); }

    // One drawing frame over a white screen; the red channel left shows the alpha drawn.
    static int DrawFadeOverWhite(void (*draw)()) {
        DrawRectShape(0, 0, 800, 600, PackColor(255, 255, 255), 1);
        draw();
        return 255 - static_cast<int>((ReadImagePixel(kBackBuffer, 400, 300) >> 16) & 0xFF);
    }
};

struct FadeSpan {
    int firstFrame;
    int lastFrame;
    int alphaDrawn;  // -1: nothing drawn
};

// A main fade started from alpha 0 with the counter at 1 (as every completed fade leaves it).
TEST_F(FadeTest, MainFadeDarkensHoldsBlackAndLightensOnItsTimeline) {
    const FadeSpan kTimeline[] = {
        {1, 8, 0},     {9, 16, 64},   {17, 24, 128}, {25, 32, 192}, {33, 40, 256},
        {41, 48, 255}, {49, 56, 191}, {57, 64, 127}, {65, 72, 63},  {73, 80, -1},
    };
    g_FadeCount = 1;
    g_FadeState = 1;
    for (const FadeSpan& span : kTimeline) {
        for (int frame = span.firstFrame; frame <= span.lastFrame; ++frame) {
            const int stateBefore = g_FadeState;
            const int alphaBefore = g_FadeAlpha;
            const int shade = DrawFadeOverWhite(DrawFade);
            if (span.alphaDrawn < 0) {
                EXPECT_EQ(stateBefore, 0) << frame;
                EXPECT_EQ(shade, 0) << frame;
                EXPECT_EQ(g_FadeDone, 1) << frame;
            } else {
                EXPECT_EQ(alphaBefore, span.alphaDrawn) << frame;
                EXPECT_NEAR(shade, span.alphaDrawn > 255 ? 255 : span.alphaDrawn, 1) << frame;
                EXPECT_EQ(g_FadeDone, frame == 72 ? 1 : 0) << frame;
            }
        }
        if (span.lastFrame == 40) {
            EXPECT_EQ(g_FadeState, 2);
        }
    }
    EXPECT_EQ(g_FadeCount, 1);
}

TEST_F(FadeTest, ObserverTakingOverAtBlackShortensTheLightening) {
    g_FadeCount = 1;
    g_FadeState = 1;
    for (int frame = 1; frame <= 32; ++frame) DrawFade();
    ASSERT_EQ(g_FadeAlpha, 256);
    g_FadeAlpha = 254;
    g_FadeState = 2;
    const int kDrawn[] = {254, 190, 126, 62};
    for (int step = 0; step < 4; ++step) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(g_FadeAlpha, kDrawn[step]);
            DrawFade();
        }
    }
    EXPECT_EQ(g_FadeState, 0);
    EXPECT_EQ(g_FadeDone, 1);
}

// Starts that skip the darkening set the fade where a darkening fade stands when an observer first sees
// the screen black: after the first fade ever (counter 0), after a completed one (1), with the done flag
// of a completed one still up.
TEST_F(FadeTest, FadeSetAtBlackIsWhereEveryDarkeningFadeFirstShowsBlack) {
    for (const int counter : {0, 1}) {
        g_FadeAlpha = 0;
        g_FadeCount = counter;
        g_FadeDone = 1;
        g_FadeState = 1;
        int frames = 0;
        while (g_FadeAlpha <= 255 && frames < 100) {
            DrawFade();
            ++frames;
        }
        const int state = g_FadeState, alpha = g_FadeAlpha, count = g_FadeCount, done = g_FadeDone;
        g_FadeState = g_FadeAlpha = g_FadeCount = 0;
        g_FadeDone = 1;
        SetMainFadeAtBlack();
        EXPECT_EQ(g_FadeState, state) << counter;
        EXPECT_EQ(g_FadeAlpha, alpha) << counter;
        EXPECT_EQ(g_FadeCount, count) << counter;
        EXPECT_EQ(g_FadeDone, done) << counter;
        EXPECT_EQ(frames, 32 + (counter == 0 ? 1 : 0)) << counter;
    }
}

TEST_F(FadeTest, FadeSetToDarkenWhileLighteningTurnsBackFromItsAlpha) {
    g_FadeAlpha = 191;
    g_FadeState = 2;
    g_FadeCount = 1;
    for (int i = 0; i < 8; ++i) DrawFade();
    EXPECT_EQ(g_FadeAlpha, 127);
    g_FadeState = 1;
    for (int i = 0; i < 8; ++i) DrawFade();
    EXPECT_EQ(g_FadeAlpha, 191);
    EXPECT_EQ(g_FadeState, 1);
}

TEST_F(FadeTest, MenuFadeRunsOnItsOwnAndRaisesNoDoneFlag) {
    g_MenuFadeState = 1;
    g_MenuFadeCount = 1;
    for (int i = 0; i < 8; ++i) DrawMenuFade();
    EXPECT_EQ(g_MenuFadeAlpha, 64);
    EXPECT_EQ(g_FadeAlpha, 0);
    EXPECT_EQ(DrawFadeOverWhite(DrawMenuFade), 64);
    for (int i = 0; i < 80; ++i) DrawMenuFade();
    EXPECT_EQ(g_MenuFadeState, 0);
    EXPECT_EQ(g_FadeDone, 0);
}

}  // namespace
