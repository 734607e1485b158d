/*
 * Paints the slime, its melting death and its hardened block into 32 x 32 cells, plus the
 * quarter-turn and mirror transforms used on tiles. Body shades a gumdrop shape pixel by pixel
 * with Tone's banded light and outlines it on a canvas of its own. PaintSlime and PaintDyingSlime
 * blit that body and then draw eyes, mouth or droplets on top, so the face always sits over the
 * outline. PaintBlock builds its rounded box the same way. ColorsOf supplies the five-tone palette
 * that all of them share, chosen by slime kind.
 */
#include "sprites.h"

#include <algorithm>
#include <cmath>

// Both palettes are function statics, so the returned reference stays valid for the whole run; any
// kind other than kNormal gets the movable palette.
const SlimeColors& ColorsOf(SlimeKind kind) {
    static const SlimeColors normal{Color::Hex(0x0E3B34), Color::Hex(0x1F8F74), Color::Hex(0x37C79A),
                                    Color::Hex(0x86EDC6), Color::Hex(0xF2FFF8)};
    static const SlimeColors movable{Color::Hex(0x4A1F08), Color::Hex(0xC2561C), Color::Hex(0xF08A3C),
                                     Color::Hex(0xFFC47E), Color::Hex(0xFFF6E6)};
    return kind == SlimeKind::kNormal ? normal : movable;
}

namespace {

// Lambert light from the upper left front, banded into the slime's tones.
Color Tone(const SlimeColors& c, double nx, double ny, double nz) {
    double lx = -0.45, ly = -0.62, lz = 0.64;
    // The light vector has length close to 1 (0.2025 + 0.3844 + 0.4096 = 0.9965), so l is nearly
    // the cosine between normal and light; a normal facing the viewer, (0, 0, 1), gives 0.64 and
    // lands in the light band.
    double l = nx * lx + ny * ly + nz * lz;
    if (l > 0.965) return c.shine;
    if (l > 0.62) return c.light;
    if (l > 0.08) return c.mid;
    return c.dark;
}

// A black bar 2 pixels wide and height tall, with one white highlight pixel at its top-left
// corner.
void Eye(Canvas& cell, int x, int y, int height) {
    Color black = Color::Hex(0x10161C);
    cell.FillRect(x, y, 2, height, black);
    cell.Set(x, y, Color::Hex(0xFFFFFF));
}

// Body of the slime: a gumdrop on the base row, shaded, then outlined.
Canvas Body(SlimeKind kind, double cx, double base, double halfWidth, double height, double lean) {
    const SlimeColors& c = ColorsOf(kind);
    Canvas body(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Example with base 30.5 and height 19.5: row 20 gives (30.5 - 20.5) / 19.5 = 0.513;
            // rows below the base or above the top are skipped.
            double v = (base - (y + 0.5)) / height;  // 0 at the base, 1 at the top
            if (v < 0 || v > 1) continue;
            double shift = lean * v * v;
            // shift grows with v squared, so the base stays centred on cx while the top moves by
            // the full lean.
            double u = (x + 0.5 - cx - shift) / halfWidth;
            double foot = v < 0.12 ? (0.12 - v) * 1.6 : 0;  // rounded bottom rim
            // The exponent 2.3 gives flatter sides than a circle. foot narrows the shape near the
            // base: at v = 0, foot = 0.192, so |u| must stay within 0.808^(1/2.3), about 0.91.
            if (std::pow(std::abs(u), 2.3) + v * v > 1 - foot) continue;
            // nz comes from the unit sphere and is clamped at 0 where the superellipse reaches
            // past the circle. The normal is (u, -v, nz) normalised; v is negated because v grows
            // upward while screen y grows downward.
            double nz = std::sqrt(std::max(0.0, 1 - u * u - v * v));
            double len = std::sqrt(u * u + v * v + nz * nz);
            Color tone = Tone(c, u / len, -v / len, nz / len);
            // The lowest tenth of the height is always dark, whatever the light, which gives a
            // contact band along the floor.
            if (v < 0.1) tone = c.dark;
            body.Set(x, y, tone);
        }
    // Outlining happens on the body's own canvas, so the outline follows only the body and never
    // the floor shadow.
    body.Outline(c.outline);
    return body;
}

}  // namespace

void PaintSlime(Canvas& cell, SlimeKind kind, SlimeFacing facing, double squash, double lean) {
    // squash 1 gives half width 14.25 and height 16.38; a negative squash narrows the slime and
    // makes it taller.
    double halfWidth = 12.5 * (1 + 0.14 * squash);
    double height = 19.5 * (1 - 0.16 * squash);
    double base = 30.5;
    double cx = 16;
    Canvas body = Body(kind, cx, base, halfWidth, height, lean);
    // A soft shadow on the floor under the slime.
    cell.FillEllipse(cx, 30.5, halfWidth + 1, 2.2, Color{0, 0, 0, 70});
    cell.Blit(body, 0, 0);
    // With no squash: 30.5 - 19.5 * 0.58 = 19.19, so the eyes start on row 19.
    int eyeY = static_cast<int>(base - height * 0.58);
    int eyeH = squash > 0.3 ? 3 : 4;
    // Example: a lean of 4 shifts the face by lround(1.4) = 1 pixel, so the face follows the
    // leaning top.
    int tilt = static_cast<int>(std::lround(lean * 0.35));
    switch (facing) {
        case kFaceDown:
            Eye(cell, 11 + tilt, eyeY, eyeH);
            Eye(cell, 19 + tilt, eyeY, eyeH);
            // A 4-pixel mouth one row below the bottom of the eyes, only on the face seen from the
            // front.
            cell.FillRect(14 + tilt, eyeY + eyeH + 1, 4, 1, ColorsOf(kind).outline);
            break;
        case kFaceLeft:
            Eye(cell, 6 + tilt, eyeY, eyeH);
            Eye(cell, 13 + tilt, eyeY, eyeH);
            break;
        case kFaceRight:
            Eye(cell, 17 + tilt, eyeY, eyeH);
            Eye(cell, 24 + tilt, eyeY, eyeH);
            break;
        case kFaceUp: {
            // Seen from behind: a shine along the back instead of a face.
            const SlimeColors& c = ColorsOf(kind);
            cell.FillRect(13 + tilt, eyeY - 2, 6, 1, c.light);
            cell.FillRect(12 + tilt, eyeY - 1, 1, 2, c.light);
            break;
        }
    }
}

void PaintDyingSlime(Canvas& cell, SlimeKind kind, int frame) {
    const SlimeColors& c = ColorsOf(kind);
    static const double kHeights[4] = {15, 9, 5, 3};
    static const double kWidths[4] = {13.5, 14.5, 15, 13};
    // frame is used as an index without a check, so it must be 0 to 3.
    double height = kHeights[frame], halfWidth = kWidths[frame];
    Canvas body = Body(kind, 16, 30.5, halfWidth, height, 0);
    cell.Blit(body, 0, 0);
    if (frame <= 1) {
        // Crossed eyes.
        int y = static_cast<int>(30.5 - height * 0.62);
        Color black = Color::Hex(0x10161C);
        // Each cross is five pixels: the centre and its four diagonal neighbours.
        for (int ex : {11, 19}) {
            cell.Set(ex - 1, y - 1, black);
            cell.Set(ex + 1, y - 1, black);
            cell.Set(ex, y, black);
            cell.Set(ex - 1, y + 1, black);
            cell.Set(ex + 1, y + 1, black);
        }
    } else {
        // Droplets thrown off the puddle.
        static const int kDrops[2][4][2] = {{{5, 20}, {26, 19}, {10, 16}, {22, 15}},
                                            {{3, 24}, {29, 23}, {8, 20}, {24, 19}}};
        // Frame 3's droplets sit lower and further out than frame 2's.
        for (const auto& d : kDrops[frame - 2]) {
            cell.FillRect(d[0], d[1], 2, 2, c.mid);
            cell.Set(d[0], d[1], c.light);
        }
    }
}

void PaintBlock(Canvas& cell, SlimeKind kind, int frame) {
    const SlimeColors& c = ColorsOf(kind);
    // t runs from 0 to 1 over frames 0 to 3. Frame 0 gives the box 4..28 by 9..30.5 with radius
    // 10; frame 3 gives 1..31 by 1..31 with radius 3.
    double t = frame / 3.0;
    // The shape grows from a rounded slime into a square block filling its cell.
    double left = 4 - 3 * t, right = 28 + 3 * t, top = 9 - 8 * t, bottom = 30.5 + 0.5 * t;
    double radius = 10 * (1 - t) + 3 * t;
    double faceTop = top + (bottom - top) * 0.36;  // the top face ends here, the front face starts
    Canvas block(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double px = x + 0.5, py = y + 0.5;
            if (px < left || px > right || py < top || py > bottom) continue;
            // dx and dy measure how far the pixel lies past the rectangle inset by radius; only
            // pixels in the four corner squares can be more than radius away, which rounds the
            // corners.
            double dx = std::max({left + radius - px, px - (right - radius), 0.0});
            double dy = std::max({top + radius - py, py - (bottom - radius), 0.0});
            if (dx * dx + dy * dy > radius * radius) continue;
            // The tone rules below override one another in order, so the dark bottom strip wins
            // over every earlier choice.
            Color tone = py < faceTop ? c.light : c.mid;
            if (py >= faceTop && px > right - 4) tone = c.dark;  // the side in shadow
            if (py < faceTop && py < top + 2.2) tone = c.shine;  // front edge of the light
            // A 1.2-pixel seam blended halfway between light and shine marks the edge where the
            // top face meets the front face.
            if (py >= faceTop && py < faceTop + 1.2) tone = Mix(c.light, c.shine, 0.5);
            if (py > bottom - 2.5) tone = c.dark;
            block.Set(x, y, tone);
        }
    block.Outline(c.outline);
    cell.Blit(block, 0, 0);
    // Crystal glints on the top face, growing with the hardening.
    if (frame >= 1) {
        // On frame 3, left and top are both 1, so the glints land at (5, 4), (6, 4) and (5, 5).
        cell.Set(static_cast<int>(left) + 4, static_cast<int>(top) + 3, c.shine);
        cell.Set(static_cast<int>(left) + 5, static_cast<int>(top) + 3, c.shine);
        cell.Set(static_cast<int>(left) + 4, static_cast<int>(top) + 4, c.shine);
    }
    // Frame 3: faceTop = 1 + 30 * 0.36 = 11.8, so frontMid = int((11.8 + 31) / 2) = 21.
    int frontMid = static_cast<int>((faceTop + bottom) / 2);
    if (kind == SlimeKind::kNormal) {
        // A sleeping face: the slime is still in there.
        Color line = c.outline;
        // Each closed eye is a 2-pixel line with a raised pixel at each end.
        for (int ex : {11, 19}) {
            cell.Set(ex - 1, frontMid - 1, line);
            cell.FillRect(ex, frontMid, 2, 1, line);
            cell.Set(ex + 2, frontMid - 1, line);
        }
    } else {
        // Push arrows on the front face mark a block that moves.
        Color arrow = Color::Hex(0xFFF3D6);
        int cy = frontMid;
        // Columns 1, 3, 5 and 7 pixels tall make two triangles with their tips at x = 7 and x =
        // 24; with the shaft over x 11 to 20 they form one arrow pointing both ways.
        for (int i = 0; i < 4; ++i) {
            cell.FillRect(7 + i, cy - i, 1, 2 * i + 1, arrow);
            cell.FillRect(24 - i, cy - i, 1, 2 * i + 1, arrow);
        }
        cell.FillRect(11, cy - 1, 10, 3, arrow);
    }
}

// The double modulo maps negative counts too: -1 becomes 3 turns. Each pass sends (x, y) to
// (height - 1 - y, x), a clockwise turn: on 32 x 32, the top-left pixel moves to (31, 0). Width
// and height swap on every pass.
Canvas RotatedQuarter(const Canvas& src, int quarterTurns) {
    int turns = ((quarterTurns % 4) + 4) % 4;
    Canvas out = src;
    for (int k = 0; k < turns; ++k) {
        Canvas next(out.height(), out.width());
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) next.Set(out.height() - 1 - y, x, out.Get(x, y));
        out = next;
    }
    return out;
}

// Flips left to right; rows stay where they are.
Canvas MirroredX(const Canvas& src) {
    Canvas out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) out.Set(src.width() - 1 - x, y, src.Get(x, y));
    return out;
}
