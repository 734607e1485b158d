// A 32-bit ARGB pixel surface (0xAARRGGBB), the unit the software renderer draws on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // row-major, width * height

    Surface() = default;
    Surface(int w, int h, bool alpha, uint32_t fill = 0xFF000000u)
        : width(w), height(h), hasAlpha(alpha), pixels(static_cast<size_t>(w) * h, fill) {}
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// The back buffer the game draws into and the backends present.
Surface& BackBuffer();
// Makes the back buffer width x height, black.
void ResizeBackBuffer(int width, int height);

// PNG and JPEG codecs used by the image loader, the tools and the headless screenshots.
bool DecodeImage(const std::vector<uint8_t>& bytes, Surface& out);
bool EncodePng(const Surface& surface, std::vector<uint8_t>& out);
bool EncodeJpeg(const Surface& surface, int quality, std::vector<uint8_t>& out);
bool WriteBytesToFile(const char* path, const std::vector<uint8_t>& bytes);
