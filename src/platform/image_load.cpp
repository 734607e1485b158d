// Making and releasing images: files, sheets, drawable and blank images.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/file_access.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/image_codec.h"
#include "platform/image_table.h"

namespace {

// Larger requests are treated as mistakes rather than allowed to exhaust memory.
constexpr long long kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64ll * 1024 * 1024;

bool SizeIsSane(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

bool& DecodeDeferred() {
    static bool deferred = false;
    return deferred;
}

// The file's picture, or with deferred decoding an undecoded surface of its size and the decode to do.
std::shared_ptr<Surface> LoadSurface(const char* path, std::shared_ptr<DeferredDecode>& deferred) {
    if (!path || !*path) return nullptr;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    auto surface = std::make_shared<Surface>();
    if (DecodeDeferred()) {
        if (!ReadImageSize(bytes, surface->width, surface->height)) return nullptr;
        deferred = std::make_shared<DeferredDecode>();
        deferred->surface = surface;
        deferred->bytes = std::move(bytes);
        return surface;
    }
    if (!DecodeImage(bytes, *surface)) return nullptr;
    return surface;
}

int NewImage(int width, int height, bool withAlpha, bool drawable) {
    if (!SizeIsSane(width, height)) return -1;
    auto surface = std::make_shared<Surface>(width, height, withAlpha, withAlpha ? 0u : 0xFF000000u);
    return AddImage(std::move(surface), 0, 0, width, height, drawable);
}

}  // namespace

void SetImageDecodeDeferred(int on) { DecodeDeferred() = on != 0; }

int LoadImageFile(const char* path, int /*flags*/) {
    std::shared_ptr<DeferredDecode> deferred;
    std::shared_ptr<Surface> surface = LoadSurface(path, deferred);
    if (!surface) return -1;
    int width = surface->width, height = surface->height;
    return AddImage(std::move(surface), 0, 0, width, height, false, deferred);
}

int ReadImageFileSize(const char* path, int* width, int* height) {
    if (!path || !*path || !width || !height) return -1;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return -1;
    return ReadImageSize(bytes, *width, *height) ? 0 : -1;
}

int LoadImageSheet(const char* path, int cellCount, int cellsPerRow, int rows, int cellWidth, int cellHeight,
                   int* handles, int /*flags*/) {
    if (!handles || cellCount <= 0) return -1;
    for (int i = 0; i < cellCount; ++i) handles[i] = -1;
    if (cellsPerRow <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    std::shared_ptr<DeferredDecode> deferred;
    std::shared_ptr<Surface> surface = LoadSurface(path, deferred);
    if (!surface) return -1;
    // Cells past the stated grid continue row by row; every cell must lie inside the image.
    long long usedRows =
        std::max<long long>(rows, (static_cast<long long>(cellCount) + cellsPerRow - 1) / cellsPerRow);
    if (static_cast<long long>(cellsPerRow) * cellWidth > surface->width ||
        usedRows * cellHeight > surface->height) {
        return -1;
    }
    for (int i = 0; i < cellCount; ++i) {
        int x = (i % cellsPerRow) * cellWidth;
        int y = (i / cellsPerRow) * cellHeight;
        handles[i] = AddImage(surface, x, y, cellWidth, cellHeight, false, deferred);
        if (handles[i] == -1) {
            for (int k = 0; k < i; ++k) {
                ReleaseImage(handles[k]);
                handles[k] = -1;
            }
            return -1;
        }
    }
    return 0;
}

int CreateDrawableImage(int width, int height, int withAlpha) {
    return NewImage(width, height, withAlpha != 0, true);
}

int CreateBlankImage(int width, int height, int withAlpha) {
    return NewImage(width, height, withAlpha != 0, false);
}

int ReleaseImageHandle(int handle, int /*flags*/) { return ReleaseImage(handle); }

int GetImageSize(int handle, int* width, int* height) {
    int w = 0, h = 0;
    if (!LookupImageSize(handle, w, h)) return -1;
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}
