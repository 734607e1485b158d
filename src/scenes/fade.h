// The two full-screen fades to black and back: the main fade (title start, run start, holes, warps)
// and the menu fade (pause and game-over menus leaving for the stage select).
#pragma once

// Main fade: state 0 off, 1 darkening, 2 lightening; alpha of the black box; private frame counter.
extern int g_FadeState;
extern int g_FadeAlpha;
extern int g_FadeCount;
// 1 from the end of a main fade until the next main fade is drawn.
extern int g_FadeDone;

extern int g_MenuFadeState;
extern int g_MenuFadeAlpha;
extern int g_MenuFadeCount;

// Each draws its black box with the current alpha, then advances its fade by one frame.
void DrawFade();
void DrawMenuFade();

// A main fade started from off stands so in the first update that sees the screen black (alpha above
// 255), whatever its counter was before: for starts that skip the darkening frames.
void SetMainFadeAtBlack();
