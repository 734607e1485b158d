#include "platform/surface.h"

Surface& BackBuffer() {
    static Surface backBuffer(640, 480, false);
    return backBuffer;
}

void ResizeBackBuffer(int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    Surface& surface = BackBuffer();
    surface.width = width;
    surface.height = height;
    surface.hasAlpha = false;
    surface.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
}
