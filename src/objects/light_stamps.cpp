#include "objects/light_stamps.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/draw.h"
#include "platform/image.h"

const LightStamps::Stamp* LightStamps::Find(double scale) const {
    for (const Stamp& stamp : stamps_) {
        if (stamp.scale == scale) return &stamp;
    }
    return nullptr;
}

// A stamp whose images still live, both of them: a stale handle would fail halfway through a draw.
const LightStamps::Stamp* LightStamps::Usable(double scale) const {
    const Stamp* stamp = Find(scale);
    int width = 0, height = 0;
    if (stamp == nullptr || stamp->onWhite == -1) return nullptr;
    if (GetImageSize(stamp->image, &width, &height) != 0) return nullptr;
    if (GetImageSize(stamp->onWhite, &width, &height) != 0) return nullptr;
    return stamp;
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

bool LightStamps::Draw(int cx, int cy, double scale) {
    const Stamp* stamp = Usable(scale);
    return stamp != nullptr && DrawImageAt(cx + stamp->left, cy + stamp->top, stamp->image, 1) == 0;
}

namespace {

constexpr int kColumnRun = 8;

// Appends a band's parts, or lengthens those of the band above when they span the same columns.
// first[k] is where the k-th band's parts begin in parts.
void AddBand(std::vector<LightStamps::Rect>& parts, const std::vector<LightStamps::Rect>& band,
             std::vector<size_t>& first) {
    const size_t last = first.empty() ? parts.size() : first.back();
    bool same = !first.empty() && parts.size() - last == band.size();
    for (size_t i = 0; same && i < band.size(); ++i) {
        const LightStamps::Rect& above = parts[last + i];
        same = above.x0 == band[i].x0 && above.x1 == band[i].x1 && above.y1 == band[i].y0;
    }
    if (same) {
        for (size_t i = 0; i < band.size(); ++i) parts[last + i].y1 = band[i].y1;
        return;
    }
    first.push_back(parts.size());
    parts.insert(parts.end(), band.begin(), band.end());
}

}  // namespace

// Cuts the target into bands of rows between the boxes' top and bottom edges. Within a band each box
// covers whole rows: the columns of a box that no earlier box in the band covers lie on white and take
// the copy (a store where a soft light costs a multiply per channel); the rest are blended.
void LightStamps::Plan(const std::vector<const Stamp*>& used, const std::vector<Spot>& spots, int size) {
    struct Box {
        int x0, y0, x1, y1;  // clipped to the target
        int left, top;       // the stamp's corner on the target
        const Stamp* stamp;
    };
    std::vector<Box> boxes;
    std::vector<int> edges{0, size};
    for (size_t i = 0; i < spots.size(); ++i) {
        const Stamp& stamp = *used[i];
        const int left = spots[i].cx + stamp.left, top = spots[i].cy + stamp.top;
        const Box box{std::max(left, 0),
                      std::max(top, 0),
                      std::min(left + stamp.width, size),
                      std::min(top + stamp.height, size),
                      left,
                      top,
                      &stamp};
        if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
        boxes.push_back(box);
        edges.push_back(box.y0);
        edges.push_back(box.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> covered;  // sorted, apart
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int y0 = edges[band], y1 = edges[band + 1];
        covered.clear();
        for (const Box& box : boxes) {
            if (box.y0 > y0 || box.y1 < y1) continue;
            auto piece = [&](int x0, int x1, bool copy) {
                pieces_.push_back(Piece{x0, y0, x1 - x0, y1 - y0, x0 - box.left, y0 - box.top,
                                        copy ? box.stamp->onWhite : box.stamp->image, copy ? 0 : 1});
            };
            int x = box.x0;
            for (const auto& [c0, c1] : covered) {
                if (c1 <= x) continue;
                if (c0 >= box.x1) break;
                if (c0 > x) piece(x, c0, true);
                const int end = std::min(c1, box.x1);
                piece(std::max(c0, x), end, false);
                x = end;
            }
            if (x < box.x1) piece(x, box.x1, true);
            // Merge the box's columns into the covered ones.
            covered.emplace_back(box.x0, box.x1);
            std::sort(covered.begin(), covered.end());
            size_t kept = 0;
            for (size_t i = 1; i < covered.size(); ++i) {
                if (covered[i].first <= covered[kept].second) {
                    covered[kept].second = std::max(covered[kept].second, covered[i].second);
                } else {
                    covered[++kept] = covered[i];
                }
            }
            covered.resize(kept + 1);
        }
        // Lit parts widened to whole runs of eight columns (the mask is white where they grow), so the
        // row kernels meet no ragged ends; a band laid out as the one above joins it.
        std::vector<Rect> lit;
        int filled = 0;
        for (const auto& [c0, c1] : covered) {
            if (c0 > filled) fills_.push_back(Rect{filled, y0, c0, y1});
            filled = c1;
            const int x0 = c0 / kColumnRun * kColumnRun;
            const int x1 = std::min(size, (c1 + kColumnRun - 1) / kColumnRun * kColumnRun);
            if (!lit.empty() && lit.back().x1 >= x0) {
                lit.back().x1 = std::max(lit.back().x1, x1);
            } else {
                lit.push_back(Rect{x0, y0, x1, y1});
            }
        }
        if (filled < size) fills_.push_back(Rect{filled, y0, size, y1});
        std::vector<Rect> white;
        int x = 0;
        for (const Rect& part : lit) {
            if (part.x0 > x) white.push_back(Rect{x, y0, part.x0, y1});
            x = part.x1;
        }
        if (x < size) white.push_back(Rect{x, y0, size, y1});
        AddBand(litParts_, lit, litBands_);
        AddBand(whiteParts_, white, whiteBands_);
    }
}

bool LightStamps::DrawOnWhite(const std::vector<Spot>& spots, int size) {
    ClearParts();
    std::vector<const Stamp*> used;
    for (const Spot& spot : spots) {
        const Stamp* stamp = Usable(spot.scale);
        if (stamp == nullptr) return false;
        used.push_back(stamp);
    }
    Plan(used, spots, size);
    const unsigned int white = PackColor(255, 255, 255);
    for (const Rect& part : fills_) DrawRectShape(part.x0, part.y0, part.x1, part.y1, white, 1);
    for (const Piece& p : pieces_)
        DrawImagePart(p.x, p.y, p.srcX, p.srcY, p.width, p.height, p.image, p.transparent, 0);
    return true;
}

void LightStamps::ClearParts() {
    pieces_.clear();
    fills_.clear();
    whiteParts_.clear();
    litParts_.clear();
    whiteBands_.clear();
    litBands_.clear();
}

void LightStamps::Release() {
    for (const Stamp& stamp : stamps_) {
        ReleaseImageHandle(stamp.image, 0);
        if (stamp.onWhite != -1) ReleaseImageHandle(stamp.onWhite, 0);
    }
    stamps_.clear();
    ClearParts();
    source_ = -1;
}
