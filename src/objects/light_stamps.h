// Lights drawn at a scale, kept as ready-made pictures: a light drawn again at a scale it was drawn at
// before costs a plain copy instead of sampling the source picture again.
#pragma once

#include <cstddef>
#include <vector>

class LightStamps {
public:
    struct Spot {
        int cx, cy;
        double scale;
        bool operator==(const Spot&) const = default;
    };
    struct Rect {
        int x0, y0, x1, y1;
    };

    LightStamps() = default;
    LightStamps(const LightStamps&) = delete;
    LightStamps& operator=(const LightStamps&) = delete;

    // Makes the stamp of the picture at the scale if it is missing; afterwards the back buffer is the
    // draw target. Stamps of another picture are given back first.
    void Prepare(int image, double scale);
    // In blend mode none onto the current target, the pixels DrawImageRotated(cx, cy, scale, 0, image,
    // 1, 0) gives; the stamp must have been prepared. Returns false when it was not.
    bool Draw(int cx, int cy, double scale);
    // In blend mode none onto the current target, size x size: the pixels of a white fill followed by
    // Draw of each spot in turn. Each pixel is written once where one light covers it: a light's part
    // that no earlier light covers is copied already blended onto white. Returns false, having drawn
    // nothing, when a spot's stamp is missing.
    bool DrawOnWhite(const std::vector<Spot>& spots, int size);
    // After DrawOnWhite: the parts of the target it left plain white, and those holding the lights'
    // boxes, widened to runs of eight columns; together they tile the target without overlapping.
    const std::vector<Rect>& WhiteParts() const { return whiteParts_; }
    const std::vector<Rect>& LitParts() const { return litParts_; }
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
    struct Piece {
        int x, y, width, height;  // on the target
        int srcX, srcY;
        int image;
        int transparent;
    };
    const Stamp* Find(double scale) const;
    const Stamp* Usable(double scale) const;
    void ClearParts();
    void Plan(const std::vector<const Stamp*>& used, const std::vector<Spot>& spots, int size);

    int source_ = -1;
    std::vector<Stamp> stamps_;
    std::vector<Piece> pieces_;
    std::vector<Rect> fills_;  // the white fill: what no light's box covers
    std::vector<Rect> whiteParts_, litParts_;
    std::vector<size_t> whiteBands_, litBands_;
};
