// Lights drawn at a scale, kept as ready-made pictures: a light drawn again at a scale it was drawn at
// before costs a plain copy instead of sampling the source picture again.
#pragma once

#include <vector>

class LightStamps {
public:
    LightStamps() = default;
    LightStamps(const LightStamps&) = delete;
    LightStamps& operator=(const LightStamps&) = delete;

    // Makes the stamp of the picture at the scale if it is missing; afterwards the back buffer is the
    // draw target. Stamps of another picture are given back first.
    void Prepare(int image, double scale);
    // A white target begins: lights drawn onto it from now on whose box meets no earlier one's land on
    // plain white, and are copied already blended onto white.
    void BeginWhite();
    // Something else was drawn onto the target: no more copies onto white until the next white target.
    void EndWhite();
    // In blend mode none onto the current target, the pixels DrawImageRotated(cx, cy, scale, 0, image,
    // 1, 0) gives; the stamp must have been prepared. Returns false when it was not.
    bool Draw(int cx, int cy, double scale);
    // Gives every stamp image back; the owner calls it while the images still live.
    void Release();

private:
    struct Stamp {
        double scale;
        int image;
        int onWhite;    // the stamp drawn onto white, opaque
        int left, top;  // from the light's centre to the stamp's top-left corner
        int width, height;
    };
    struct Box {
        int x0, y0, x1, y1;
        bool Meets(const Box& other) const {
            return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
        }
    };
    const Stamp* Find(double scale) const;

    int source_ = -1;
    std::vector<Stamp> stamps_;
    std::vector<Box> drawnOnWhite_;
    bool white_ = false;
    std::vector<char> blendedRows_;
};
