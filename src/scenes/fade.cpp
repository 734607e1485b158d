#include "scenes/fade.h"

#include "platform/kit.h"

int g_FadeState = 0;
int g_FadeAlpha = 0;
int g_FadeCount = 0;
int g_FadeDone = 0;

int g_MenuFadeState = 0;
int g_MenuFadeAlpha = 0;
int g_MenuFadeCount = 0;

namespace {

constexpr int kFadeStepFrames = 8;
constexpr int kFadeStepAlpha = 64;

// One frame of a fade; returns true in the frame in which it ends. The box is drawn before the alpha
// moves, so a new alpha is first seen in the next frame.
bool AdvanceFade(int& state, int& alpha, int& count) {
    SelectBlendMode(kBlendAlpha, alpha);
    DrawRectShape(0, 0, 800, 600, PackColor(0, 0, 0), 1);
    SelectBlendMode(kBlendNone, 0);

    if (count >= kFadeStepFrames) {
        if (state == 1) {
            alpha += kFadeStepAlpha;
            count = 0;
        } else if (state == 2) {
            alpha -= kFadeStepAlpha;
            count = 0;
        }
    }
    bool ended = false;
    if (alpha > 256) {
        alpha = 255;
        state = 2;
    } else if (alpha < 0) {
        alpha = 0;
        state = 0;
        ended = true;
    }
    count += 1;
    return ended;
}

}  // namespace

void DrawFade() {
    if (g_FadeState <= 0) return;
    g_FadeDone = 0;
    if (AdvanceFade(g_FadeState, g_FadeAlpha, g_FadeCount)) g_FadeDone = 1;
}

void DrawMenuFade() {
    if (g_MenuFadeState <= 0) return;
    AdvanceFade(g_MenuFadeState, g_MenuFadeAlpha, g_MenuFadeCount);
}

void SetMainFadeAtBlack() {
    // The step that reached 256 restarted the counter, and 256 is not yet past the top.
    g_FadeState = 1;
    g_FadeAlpha = 256;
    g_FadeCount = 1;
    g_FadeDone = 0;
}
