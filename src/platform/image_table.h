// The image handle table: which surface (possibly shared by sheet cells) and which rectangle of it each
// image handle names.
#pragma once

#include <memory>

#include "platform/render_internal.h"
#include "platform/surface.h"

// Adds an image for the rectangle (x, y, width, height) of surface; its handle, or -1 when the table
// is full.
int AddImage(std::shared_ptr<Surface> surface, int x, int y, int width, int height, bool drawable);
