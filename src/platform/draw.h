// Drawing onto the current draw target: the back buffer (-2) or a drawable image.
#pragma once

constexpr int kBackBuffer = -2;

enum BlendMode { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2, kBlendSub = 3 };

// Packs an opaque colour as 0xFFRRGGBB; components clamp to 0..255.
unsigned int PackColor(int r, int g, int b);
// Blend mode and strength for every following draw; strength clamps to 0..255.
int SelectBlendMode(int mode, int strength);
// -2 the back buffer, or a handle from CreateDrawableImage. -1 when the handle is no drawable image.
int SelectDrawTarget(int handle);
int CurrentDrawTarget();

// All draws are clipped to the target and return 0, or -1 for an invalid handle.
// transparent: honour the image's alpha (PNG alpha channel, drawable images with alpha).
int DrawImageAt(int x, int y, int handle, int transparent);
// Scales the image to the rectangle (x1, y1)-(x2, y2), right and bottom edges exclusive.
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// Draws the part (srcX, srcY, width, height) of the image at (x, y); a zero width or height draws nothing.
int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int mirror);
// Draws the image centred at (cx, cy), scaled and turned clockwise by angle radians.
int DrawImageRotated(int cx, int cy, double scale, double angle, int handle, int transparent, int mirror);
// The rectangle (x1, y1)-(x2, y2), right and bottom edges exclusive; outlined when filled is 0.
int DrawRectShape(int x1, int y1, int x2, int y2, unsigned int color, int filled);
int DrawCircleShape(int x, int y, int radius, unsigned int color, int filled, int thickness = 1);
int DrawLineSegment(int x1, int y1, int x2, int y2, unsigned int color, int thickness = 1);
