// A record of the drawing operations while one is switched on: what was drawn, from which picture,
// where, how blended and onto which target, with the pixels of every picture as first met. The
// benchmarks use it to replay a real frame through other renderers; off (the default) it costs one
// test of a pointer per draw.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/surface.h"

enum class DrawOpKind {
    kImage,
    kPart,
    kStretched,
    kRotated,
    kRect,
    kCircle,
    kLine,
    kCoverage,
    kCapture,
    kClear
};

struct DrawOp {
    DrawOpKind kind = DrawOpKind::kImage;
    int target = -2;  // the draw target's handle, -2 the back buffer
    int mode = 0, strength = 255;
    int handle = -1;  // the image drawn, or captured into
    int transparent = 0, mirror = 0;
    // at and part: (x1, y1); stretched, boxes, lines and captures: (x1, y1)-(x2, y2); circles: centre
    // (x1, y1), radius x2; coverage: the mask's top-left (x1, y1)
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int srcX = 0, srcY = 0, width = 0, height = 0;  // part: the source rectangle; coverage: its size
    double scale = 1.0, angle = 0.0;
    uint32_t color = 0;
    int filled = 0, thickness = 1;
    std::vector<uint8_t> coverage{};  // width bytes a row
};

// Where an image handle lay when the log first met it.
struct LoggedImage {
    int picture = -1;  // index into DrawLog::pictures
    int x = 0, y = 0, width = 0, height = 0;
    bool drawable = false;
};

struct DrawLog {
    std::vector<DrawOp> ops;
    std::vector<Surface> pictures;      // each surface met, as it was before the first draw that met it
    std::map<int, LoggedImage> images;  // by handle; -2 the back buffer
    std::map<const Surface*, int> pictureOf;
};

// Starts recording into log (cleared first), or stops with nullptr.
void SetDrawLog(DrawLog* log);

inline DrawLog* g_ActiveDrawLog = nullptr;

// Adds the op with the current target and blend state; called by the draws only while a log is on.
void LogDrawOp(DrawOp op);
