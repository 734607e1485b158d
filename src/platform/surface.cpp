#include "platform/surface.h"

#include <algorithm>

Surface& BackBuffer() {
    static Surface backBuffer(640, 480, false);
    return backBuffer;
}

void ResizeBackBuffer(int width, int height) {
    // Kept within what a picture can sensibly be, so a wild request cannot exhaust memory.
    constexpr int kMaxSide = 8192;
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    Surface& surface = BackBuffer();
    surface.width = width;
    surface.height = height;
    surface.hasAlpha = false;
    surface.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
}
