#include "objects/light_stamps.h"

#include <algorithm>
#include <cmath>

#include "platform/draw.h"
#include "platform/image.h"

const LightStamps::Stamp* LightStamps::Find(double scale) const {
    for (const Stamp& stamp : stamps_) {
        if (stamp.scale == scale) return &stamp;
    }
    return nullptr;
}

void LightStamps::Prepare(int image, double scale) {
    if (image != source_) {
        Release();
        source_ = image;
    }
    if (Find(scale) != nullptr) return;
    int width = 0, height = 0;
    if (image == -1 || GetImageSize(image, &width, &height) != 0) return;
    // A turn-free draw about a whole-pixel centre samples by the offset from that centre alone, so one
    // picture serves every centre. A pixel of margin on each side keeps the rounded box inside it; the
    // stamp starts clear, and clear pixels are skipped when it is drawn, as the source's are.
    const int halfW = static_cast<int>(std::ceil(width * 0.5 * scale)) + 1;
    const int halfH = static_cast<int>(std::ceil(height * 0.5 * scale)) + 1;
    const int stamp = CreateDrawableImage(2 * halfW, 2 * halfH, 1);
    if (stamp == -1) return;
    const int onWhite = CreateDrawableImage(2 * halfW, 2 * halfH, 0);
    if (SelectDrawTarget(stamp) == 0) DrawImageRotated(halfW, halfH, scale, 0.0, image, 1, 0);
    if (onWhite != -1 && SelectDrawTarget(onWhite) == 0) {
        DrawRectShape(0, 0, 2 * halfW, 2 * halfH, PackColor(255, 255, 255), 1);
        DrawImageAt(0, 0, stamp, 1);
    }
    SelectDrawTarget(kBackBuffer);
    stamps_.push_back(Stamp{scale, stamp, onWhite, -halfW, -halfH, 2 * halfW, 2 * halfH});
}

void LightStamps::BeginWhite() {
    drawnOnWhite_.clear();
    white_ = true;
}

void LightStamps::EndWhite() {
    drawnOnWhite_.clear();
    white_ = false;
}

bool LightStamps::Draw(int cx, int cy, double scale) {
    const Stamp* stamp = Find(scale);
    // A stale handle would fail halfway through the rows, after some of them were drawn.
    int width = 0, height = 0;
    if (stamp == nullptr || GetImageSize(stamp->image, &width, &height) != 0) return false;
    if (stamp->onWhite != -1 && GetImageSize(stamp->onWhite, &width, &height) != 0) return false;
    const int x = cx + stamp->left, y = cy + stamp->top;
    const Box box{x, y, x + stamp->width, y + stamp->height};
    // Rows of the box that an earlier light's box crosses are blended; the rest lie on plain white and
    // take the copy, a store where a soft light costs a multiply per channel.
    std::vector<char>& blended = blendedRows_;
    blended.assign(static_cast<size_t>(stamp->height), white_ && stamp->onWhite != -1 ? 0 : 1);
    for (const Box& drawn : drawnOnWhite_) {
        if (!drawn.Meets(box)) continue;
        for (int row = std::max(drawn.y0, box.y0); row < std::min(drawn.y1, box.y1); ++row)
            blended[row - y] = 1;
    }
    if (white_) drawnOnWhite_.push_back(box);
    for (int row = 0; row < stamp->height;) {
        int end = row;
        while (end < stamp->height && blended[end] == blended[row]) ++end;
        const bool blend = blended[row] != 0;
        if (DrawImagePart(x, y + row, 0, row, stamp->width, end - row, blend ? stamp->image : stamp->onWhite,
                          blend ? 1 : 0, 0) != 0)
            return false;
        row = end;
    }
    return true;
}

void LightStamps::Release() {
    for (const Stamp& stamp : stamps_) {
        ReleaseImageHandle(stamp.image, 0);
        if (stamp.onWhite != -1) ReleaseImageHandle(stamp.onWhite, 0);
    }
    stamps_.clear();
    EndWhite();
    source_ = -1;
}
