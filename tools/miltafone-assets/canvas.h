// A small pixel-art layer on Surface: colours, shapes, outlines, blits. Everything is deterministic.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/surface.h"

// A colour with straight (not premultiplied) alpha, components 0..255.
struct Color {
    double r = 0, g = 0, b = 0, a = 255;

    static Color Hex(uint32_t rgb, double alpha = 255) {
        return {double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255), alpha};
    }
    Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Multiplies the colour part (shading); factor 1 keeps it.
    Color Scaled(double factor) const { return {r * factor, g * factor, b * factor, a}; }
    uint32_t Packed() const;
    static Color FromPacked(uint32_t argb);
};

Color Mix(const Color& from, const Color& to, double t);
double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double v);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Color fill = Color{0, 0, 0, 0});

    int width() const { return surface_.width; }
    int height() const { return surface_.height; }
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    Color Get(int x, int y) const;
    double Alpha(int x, int y) const { return Inside(x, y) ? Get(x, y).a : 0; }
    // Overwrites the pixel.
    void Set(int x, int y, const Color& c);
    // Source-over composition of c onto the pixel.
    void Blend(int x, int y, const Color& c);
    // Adds the colour (scaled by its alpha) to the pixel, keeping the pixel's alpha.
    void Add(int x, int y, const Color& c);

    void Fill(const Color& c);
    void FillRect(int x, int y, int w, int h, const Color& c);
    void FrameRect(int x, int y, int w, int h, const Color& c);
    // Hard-edged pixel-art disc and ellipse: a pixel belongs when its centre lies inside.
    void FillEllipse(double cx, double cy, double rx, double ry, const Color& c);
    void FillCircle(double cx, double cy, double r, const Color& c) { FillEllipse(cx, cy, r, r, c); }
    // Anti-aliased disc (4 x 4 samples per pixel), for smooth pictures.
    void FillCircleSmooth(double cx, double cy, double r, const Color& c);
    void FillPolygonSmooth(const double* xy, int points, const Color& c);
    void Line(int x0, int y0, int x1, int y1, const Color& c);
    void LineSmooth(double x0, double y0, double x1, double y1, double width, const Color& c);
    // Paints every pixel of the rectangle with what paint returns (alpha 0 leaves it).
    void Shade(int x, int y, int w, int h, const std::function<Color(int, int)>& paint);

    // A one-pixel outline in c on transparent pixels next to pixels with alpha above threshold.
    void Outline(const Color& c, double threshold = 128, bool diagonals = false);
    // A drop shadow: the shape, darkened, offset by (dx, dy), under the picture.
    void DropShadow(int dx, int dy, const Color& c);

    void Blit(const Canvas& src, int dx, int dy);
    void BlitAdd(const Canvas& src, int dx, int dy);
    void CopyRect(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
    // Scaled copy with bilinear filtering; for nearest scaling use ScaledNearest.
    Canvas Scaled(int newWidth, int newHeight) const;
    Canvas ScaledNearest(int factor) const;
    // Multiplies every alpha by factor.
    void FadeAlpha(double factor);
    void BoxBlur(int radius);

private:
    Surface surface_;
};
