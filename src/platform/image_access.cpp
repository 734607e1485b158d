// Reading and writing the pixels of images: capture from the draw target, single pixels, PNG files.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/draw_log.h"
#include "platform/image.h"
#include "platform/render_internal.h"
#include "platform/surface.h"

namespace {

using Int64 = long long;

}  // namespace

int CaptureDrawTarget(int x1, int y1, int x2, int y2, int handle, int /*flags*/) {
    ImageRef image;
    if (handle == -2 || !LookupImage(handle, image)) return -1;
    if (g_ActiveDrawLog != nullptr)
        LogDrawOp({.kind = DrawOpKind::kCapture, .handle = handle, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2});
    const Surface& source = CurrentTargetSurface();
    // Source pixel (x1 + i, y1 + j) goes to image pixel (i, j), where both exist.
    Int64 i0 = std::max<Int64>(0, -Int64{x1});
    Int64 j0 = std::max<Int64>(0, -Int64{y1});
    Int64 i1 = std::min({Int64{x2} - x1, Int64{source.width} - x1, Int64{image.width}});
    Int64 j1 = std::min({Int64{y2} - y1, Int64{source.height} - y1, Int64{image.height}});
    if (i0 >= i1 || j0 >= j1) return 0;
    int n = static_cast<int>(i1 - i0);
    bool forceOpaque = !source.hasAlpha || !image.surface->hasAlpha;
    // The target may be the image's own surface: copy through a buffer so rows cannot overwrite
    // what is still to be read.
    std::vector<uint32_t> copy;
    if (image.surface == &source) copy.resize(static_cast<size_t>(n) * static_cast<size_t>(j1 - j0));
    for (Int64 j = j0; j < j1; ++j) {
        const uint32_t* from = source.Row(static_cast<int>(y1 + j)) + (x1 + i0);
        if (!copy.empty()) {
            std::memcpy(copy.data() + (j - j0) * n, from, sizeof(uint32_t) * n);
        } else {
            uint32_t* to = image.surface->Row(static_cast<int>(image.y + j)) + (image.x + i0);
            for (int k = 0; k < n; ++k) to[k] = forceOpaque ? from[k] | 0xFF000000u : from[k];
        }
    }
    if (!copy.empty()) {
        for (Int64 j = j0; j < j1; ++j) {
            uint32_t* to = image.surface->Row(static_cast<int>(image.y + j)) + (image.x + i0);
            std::memcpy(to, copy.data() + (j - j0) * n, sizeof(uint32_t) * n);
        }
    }
    return 0;
}

unsigned int ReadImagePixel(int handle, int x, int y) {
    ImageRef image;
    if (!LookupImage(handle, image)) return 0;
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.surface->Row(image.y + y)[image.x + x];
}

int SaveImageAsPng(int handle, const char* path) {
    ImageRef image;
    if (!path || !*path || !LookupImage(handle, image)) return -1;
    Surface part(image.width, image.height, image.surface->hasAlpha);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* from = image.surface->Row(image.y + y) + image.x;
        std::copy(from, from + image.width, part.Row(y));
    }
    std::vector<uint8_t> bytes;
    if (!EncodePng(part, bytes) || !WriteBytesToFile(path, bytes)) return -1;
    return 0;
}
