#include "objects/light_stamps.h"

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
    if (SelectDrawTarget(stamp) == 0) DrawImageRotated(halfW, halfH, scale, 0.0, image, 1, 0);
    SelectDrawTarget(kBackBuffer);
    stamps_.push_back(Stamp{scale, stamp, -halfW, -halfH});
}

bool LightStamps::Draw(int cx, int cy, double scale) const {
    const Stamp* stamp = Find(scale);
    return stamp != nullptr && DrawImageAt(cx + stamp->left, cy + stamp->top, stamp->image, 1) == 0;
}

void LightStamps::Release() {
    for (const Stamp& stamp : stamps_) ReleaseImageHandle(stamp.image, 0);
    stamps_.clear();
    source_ = -1;
}
