// Making and releasing images: files, sheets, drawable and blank images.
#include <algorithm>
#include <cstdio>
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

// What the pictures read from files take together, decoded at four bytes a pixel.
long long& PictureBytes() {
    static long long bytes = 0;
    return bytes;
}

// A surface for a picture of that size that gives its share of the pictures' bound back when the last
// handle on it goes; null, said on stderr, when the picture does not fit into what is left.
std::shared_ptr<Surface> BoundedSurface(const char* path, int width, int height) {
    const long long bytes = 4LL * width * height;
    if (bytes > kAllPicturesBytes - PictureBytes()) {
        std::fprintf(stderr,
                     "miltafone: picture %s is not loaded: it takes %lld KiB decoded, and all pictures "
                     "together may take %lld MiB (%lld MiB are taken)\n",
                     path, bytes >> 10, kAllPicturesBytes >> 20, PictureBytes() >> 20);
        return nullptr;
    }
    PictureBytes() += bytes;
    auto surface = std::shared_ptr<Surface>(new Surface(), [bytes](Surface* s) {
        PictureBytes() -= bytes;
        delete s;
    });
    surface->width = width;
    surface->height = height;
    return surface;
}

// Why the file's picture cannot be counted, or null when its decoder's header read gives its size.
static_assert(kMaxDecodedSide == 16384 && kMaxDecodedPixels == 64ull << 20, "the limits as said below");
const char* FileImageSizeProblem(const char* path, ImageSize& size) {
    FileReader reader;
    if (!reader.Open(path)) return "its file cannot be opened";
    if (!ReadImageSize(reader, size)) {
        return "it is no PNG or JPEG whose header its decoder reads, of at most 16384 pixels a side "
               "and 64 Mi pixels";
    }
    return reader.Failed() ? "its file cannot be read" : nullptr;
}

// The file's picture, or with deferred decoding an undecoded surface of its size and the decode to do.
// Its size is the one its decoder's own header read gives, so a picture beyond the bound is never decoded
// and the one decoded later is held to it.
std::shared_ptr<Surface> LoadSurface(const char* path, std::shared_ptr<DeferredDecode>& deferred) {
    if (!path || !*path) return nullptr;
    ImageSize size;
    if (const char* why = FileImageSizeProblem(path, size)) {
        std::fprintf(stderr, "miltafone: picture %s is not loaded: %s\n", path, why);
        return nullptr;
    }
    std::shared_ptr<Surface> surface = BoundedSurface(path, size.width, size.height);
    if (!surface) return nullptr;
    if (DecodeDeferred()) {
        deferred = std::make_shared<DeferredDecode>();
        deferred->surface = surface;
        deferred->path = path;
        return surface;
    }
    if (!DecodeImageFile(path, size.width, size.height, *surface)) return nullptr;
    return surface;
}

int NewImage(int width, int height, bool withAlpha, bool drawable) {
    if (!SizeIsSane(width, height)) return -1;
    auto surface = std::make_shared<Surface>(width, height, withAlpha, withAlpha ? 0u : 0xFF000000u);
    return AddImage(std::move(surface), 0, 0, width, height, drawable);
}

}  // namespace

bool DecodeImageFile(const std::string& path, int width, int height, Surface& surface) {
    FileReader reader;
    Surface decoded;
    FrameCheck check{.counted = {width, height}, .frame = {}};
    const bool opened = reader.Open(path.c_str());
    if (opened && DecodeImage(reader, decoded, &check) && !reader.Failed()) {
        surface = std::move(decoded);
        return true;
    }
    const char* why =
        "its decoder refuses it: it is damaged or cut short, or a JPEG of more scans "
        "or working memory than its decoder takes";
    char frame[96];
    if (!opened || reader.Failed()) {
        why = "its file cannot be read";
    } else if (check.frame.width != 0 && check.frame != check.counted) {
        std::snprintf(frame, sizeof frame, "its frame is now %d x %d, not the %d x %d it was loaded at",
                      check.frame.width, check.frame.height, width, height);
        why = frame;
    }
    std::fprintf(stderr, "miltafone: picture %s is not shown: %s\n", path.c_str(), why);
    return false;
}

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
    ImageSize size;
    if (FileImageSizeProblem(path, size)) return -1;
    *width = size.width;
    *height = size.height;
    return 0;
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
