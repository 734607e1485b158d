// The image handle table: which surface (possibly shared by sheet cells) and which rectangle of it each
// image handle names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_internal.h"
#include "platform/surface.h"

// A picture file whose pixels are decoded on first use (or by DecodeNextDeferredImage); the surface
// already has the header's size. The file is read again then, so none of it is held until that.
struct DeferredDecode {
    std::shared_ptr<Surface> surface;
    std::string path;
    bool done = false;
};

// Adds an image for the rectangle (x, y, width, height) of surface; its handle, or -1 when the table
// is full. With deferred, the surface's pixels are decoded before any lookup hands it out.
int AddImage(std::shared_ptr<Surface> surface, int x, int y, int width, int height, bool drawable,
             std::shared_ptr<DeferredDecode> deferred = nullptr);
// The size of an image without decoding its pixels; false when the handle names no live image.
bool LookupImageSize(int handle, int& width, int& height);
// Decodes the pixels of a deferred picture now; one that fails to decode is said and left clear.
void FinishDecode(DeferredDecode& deferred);
// The file's picture into surface, read piece by piece; false, said on stderr, when it cannot be read or
// decoded, or its decoder's header now gives another frame than the width x height it was loaded at (then
// nothing of it is decoded).
bool DecodeImageFile(const std::string& path, int width, int height, Surface& surface);
