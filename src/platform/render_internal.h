// What the renderer shares with the image, text and capture code inside the platform layer.
#pragma once

#include <cstdint>

struct Surface;

// A loaded image, a sheet cell or a drawable image: a rectangle of a (possibly shared) surface.
struct ImageRef {
    Surface* surface = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool drawable = false;  // may be selected as draw target
};

// Resolves an image handle (or -2 for the back buffer); false when it names no live image.
bool LookupImage(int handle, ImageRef& out);

// The surface of the current draw target (the back buffer when none was selected).
Surface& CurrentTargetSurface();
int CurrentBlendMode();
int CurrentBlendStrength();

// Blends an 8-bit coverage mask (e.g. a glyph) in colour onto the current target at (x, y) with the
// current blend mode and strength, clipped to the target.
void BlendCoverageMask(int x, int y, const uint8_t* coverage, int width, int height, int pitch,
                       uint32_t color);

// Resets draw target and blend state (kit start-up and shutdown).
void ResetRenderState();
