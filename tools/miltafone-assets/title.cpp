/*
 * Paints the title screen's still pictures and its animated strips into Canvas images. The still
 * pieces (background, logo, item labels) are built by drawing layers back to front, so later steps
 * cover earlier ones. Each strip puts its frames side by side in one wide canvas, frame f starting
 * at x = f × cell width. The glow and flame strips sum soft splats into a LightBuffer per frame,
 * then map the summed light through a colour ramp and Quantised before writing each pixel. Random
 * placement comes from Prng objects built with constant seeds.
 */
#include "title.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "prng.h"
#include "sprites.h"
#include "text_art.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Face name passed to the text renderers for the item labels and for the logo's Latin subtitle.
const char* const kItemFace = "DejaVu Sans";

// Additive light accumulated in floats, turned into colours by a ramp at the end.
struct LightBuffer {
    int width, height;
    // Light values stored row by row at index y × width + x, all starting at zero. The size is
    // multiplied in size_t, not int.
    std::vector<double> v;
    LightBuffer(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h) {}
    // Adds a soft round blob: the weight is (1 − d²/r²)², measured from pixel centres, which is 1
    // at the centre and 0 at the rim. Example: radius 10 and a pixel centre 5 away give d2 = 0.25,
    // so the pixel gains amount × 0.5625.
    void Splat(double cx, double cy, double radius, double amount) {
        // The box is one pixel wider than the disc and is clipped to the buffer. A splat wholly
        // off the edge gives an empty box and writes nothing.
        int x0 = std::max(0, int(cx - radius - 1)), x1 = std::min(width - 1, int(cx + radius + 1));
        int y0 = std::max(0, int(cy - radius - 1)), y1 = std::min(height - 1, int(cy + radius + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                double d2 = (dx * dx + dy * dy) / (radius * radius);
                if (d2 < 1) v[y * width + x] += amount * (1 - d2) * (1 - d2);
            }
    }
};

// Colours quantised to steps of 8 keep the strips small as PNG files.
Color Quantised(const Color& c) {
    // Clamps to 0..255, then rounds down to a multiple of 8: 199.7 becomes 192, and 300 becomes
    // 248. Alpha is forced to 255, so every strip pixel is opaque.
    auto q = [](double v) { return std::floor(std::clamp(v, 0.0, 255.0) / 8) * 8; };
    return {q(c.r), q(c.g), q(c.b), 255};
}

Canvas ItemText(const char* text, const Color& top, const Color& bottom) {
    Canvas mask = RenderTextGradient(text, kItemFace, 56, top, bottom);
    // Thicken the strokes a little: the face has no bold here.
    Canvas bold(mask.width() + 2, mask.height());
    bold.Blit(mask, 0, 0);
    bold.Blit(mask, 1, 0);
    return bold;
}

}  // namespace

Canvas PaintTitleBackground() {
    Canvas c(800, 600);
    for (int j = 0; j < 600; ++j) {
        // t runs from 0 on the top row to 599/600 on the bottom, giving one sky colour per row.
        double t = j / 600.0;
        Color sky = Mix(Color::Hex(0x0B1030), Color::Hex(0x2A4A78), t);
        for (int i = 0; i < 800; ++i) c.Set(i, j, sky);
    }
    // Stars are drawn before the buildings, so any that land behind the roofs or dome get covered.
    Prng rng(17);
    for (int i = 0; i < 160; ++i) {
        int x = rng.Below(800), y = rng.Below(330);
        double b = rng.Range(90, 255);
        c.Blend(x, y, Color{255, 255, 240, b});
        // Stars brighter than 230 get a four-pixel cross at a third of their alpha.
        if (b > 230) {
            c.Blend(x - 1, y, Color{255, 255, 240, b / 3});
            c.Blend(x + 1, y, Color{255, 255, 240, b / 3});
            c.Blend(x, y - 1, Color{255, 255, 240, b / 3});
            c.Blend(x, y + 1, Color{255, 255, 240, b / 3});
        }
    }
    // The wide faint disc goes first, then the solid one on top, leaving a 22-pixel rim of halo
    // around it.
    c.FillCircleSmooth(110, 96, 60, Color::Hex(0xFFF4D0).WithAlpha(40));
    c.FillCircleSmooth(110, 96, 38, Color::Hex(0xFFF6DC));
    // The institute: a long building with lit windows and a dome.
    Color wall = Color::Hex(0x141C34), wallLight = Color::Hex(0x22305A);
    c.FillRect(0, 380, 800, 220, wall);
    c.FillRect(60, 300, 300, 90, wall);
    c.FillRect(420, 320, 340, 70, wall);
    c.FillCircleSmooth(210, 300, 70, wall);
    c.FillRect(0, 380, 800, 2, wallLight);
    // Window spots are spaced 26 rows apart from y 330 and 30 columns apart from x 20.
    for (int wy = 330; wy < 560; wy += 26)
        for (int wx = 20; wx < 790; wx += 30) {
            // Rows from 392 down fall in the long main block. Higher rows get windows only over
            // the two raised wings, and the right wing skips the row at 330.
            bool inside = wy >= 392 || (wx > 70 && wx < 350) || (wx > 430 && wx < 750 && wy > 330);
            // A spot stays dark when the draw is under 0.45. A second draw then picks one of two
            // window colours.
            if (!inside || rng.Unit() < 0.45) continue;
            Color lit = rng.Unit() < 0.5 ? Color::Hex(0xFFD890) : Color::Hex(0x8FE8E0);
            c.FillRect(wx, wy, 14, 12, lit.WithAlpha(200));
            // A faint two-row highlight along each window's top edge.
            c.FillRect(wx, wy, 14, 2, Color{255, 255, 255, 60});
        }
    // A darker ground in front and the slime, larger than life, in the lower left.
    for (int j = 520; j < 600; ++j)
        for (int i = 0; i < 800; ++i) c.Blend(i, j, Color{4, 6, 16, 120 + (j - 520) * 1.5});
    // A dark glass plate behind the two items keeps them readable over the lit windows.
    for (int j = 300; j < 560; ++j)
        for (int i = 390; i < 740; ++i) {
            // dx and dy measure how far a pixel lies outside the inner rectangle 400..729 ×
            // 310..549. Only the corners can be more than 10 away, so the plate gets rounded
            // corners of radius 10. Example: (390, 300) has dx = dy = 10, and 200 > 100, so that
            // pixel is skipped.
            int dx = std::max({400 - i, i - 729, 0}), dy = std::max({310 - j, j - 549, 0});
            if (dx * dx + dy * dy > 100) continue;
            c.Blend(i, j, Color{6, 10, 28, 185});
        }
    Canvas slime(32, 32);
    PaintSlime(slime, SlimeKind::kNormal, kFaceDown, -0.2, 0);
    Canvas big = slime.ScaledNearest(7);
    // The shadow is drawn before the big slime so the slime covers it.
    c.FillEllipse(120, 585, 100, 14, Color{0, 0, 0, 120});
    c.Blit(big, 8, 380);
    Canvas friendSlime(32, 32);
    PaintSlime(friendSlime, SlimeKind::kMovable, kFaceRight, 0.4, 0);
    c.Blit(friendSlime.ScaledNearest(3), 210, 500);
    return c;
}

Canvas PaintTitleLogo() {
    Canvas mask = RenderTextMask("ミルタフォーネ", kLabelFace, 76);
    // Thicker strokes, then slime drips hanging from the lower edges of a few letters.
    Canvas bold(mask.width() + 2, mask.height() + 26);
    bold.Blit(mask, 0, 0);
    bold.Blit(mask, 1, 0);
    bold.Blit(mask, 2, 0);
    Prng rng(7);
    for (int k = 0; k < 7; ++k) {
        // Seven drip columns spread evenly between 20 px from each edge, each nudged right by up
        // to rng.Below(12). Example: width 600 and k = 3 give 300 plus the nudge.
        int x = 20 + (bold.width() - 40) * k / 6 + rng.Below(12);
        int bottom = -1;
        // Scans up from the bottom for the lowest strongly opaque pixel in the column; setting
        // bottom ends the loop.
        for (int y = bold.height() - 1; y >= 0 && bottom < 0; --y)
            if (bold.Alpha(x, y) > 200) bottom = y;
        // A column that misses every letter gets no drip, but its random draws have already been
        // taken.
        if (bottom < 0) continue;
        double length = 6 + rng.Below(12), radius = 2.5 + rng.Unit() * 1.5;
        // The drip is a bar 3 pixels wide hanging from the letter, ending in a ball.
        for (int y = bottom; y < bottom + length; ++y) bold.FillRect(x - 1, y, 3, 1, Color::Hex(0xFFFFFF));
        bold.FillCircle(x + 0.5, bottom + length, radius, Color::Hex(0xFFFFFF));
    }
    // Fill: white at the top through mint to the slime's green, with a gloss on the upper part.
    Canvas fill(bold.width(), bold.height());
    for (int y = 0; y < bold.height(); ++y) {
        // t is measured against the mask height, not the taller canvas, so drip rows go past 1.
        // The second ramp clamps at 1, which gives the drips its end colour. Example: a 100-row
        // mask switches ramps at row 45.
        double t = double(y) / mask.height();
        Color c = t < 0.45
                      ? Mix(Color::Hex(0xE6FFF4), Color::Hex(0x8CEFC8), t / 0.45)
                      : Mix(Color::Hex(0x9CF5D2), Color::Hex(0x22B888), std::min(1.0, (t - 0.45) / 0.55));
        for (int x = 0; x < bold.width(); ++x) {
            double a = bold.Alpha(x, y);
            // Colour is written only where bold has alpha, and that alpha is kept, so the fill
            // takes the letters' shape.
            if (a > 0) fill.Set(x, y, c.WithAlpha(a));
        }
    }
    Canvas outline = Dilated(bold, 5, Color::Hex(0x0A2624));
    Canvas glow = Dilated(bold, 12, Color::Hex(0x3FC9A0).WithAlpha(60));
    // The width is capped at 560; the 40 extra rows make room for the subtitle under the glow.
    int w = std::min(560, glow.width() + 4), h = glow.height() + 40;
    Canvas logo(w, h);
    int ox = (w - glow.width()) / 2;
    logo.Blit(glow, ox, 0);
    // The offsets 7 = 12 − 5 and 12 = 12 − 0 step each thinner layer in by its difference in
    // dilation radius from the glow.
    logo.Blit(outline, ox + 7, 7);
    logo.Blit(fill, ox + 12, 12);
    Canvas sub = RenderTextMask("MILTAFONE", kItemFace, 26);
    Canvas subLine = Dilated(sub, 2, Color::Hex(0x0B2A2A));
    // The subtitle overlaps the bottom 14 rows of the glow.
    int sy = glow.height() - 14;
    logo.Blit(subLine, (w - subLine.width()) / 2, sy);
    Canvas subFill =
        RenderTextGradient("MILTAFONE", kItemFace, 26, Color::Hex(0xFFF0C0), Color::Hex(0xF0B040));
    // The +2 offset matches the outline's dilation of 2.
    logo.Blit(subFill, (w - subFill.width()) / 2 + 2, sy + 2);
    return logo;
}

// Uses the same cell size and text position as the animated strip's cells, in dim colours.
Canvas PaintTitleStartItem() {
    Canvas c(310, 90);
    Canvas text = ItemText("START", Color::Hex(0x8090A8), Color::Hex(0x50607A));
    c.Blit(Dilated(text, 2, Color::Hex(0x0B1030)), 88, 18 - 2);
    c.Blit(text, 90, 18);
    return c;
}

Canvas PaintTitleEndItem() {
    Canvas c(230, 90);
    Canvas text = ItemText("END", Color::Hex(0x8090A8), Color::Hex(0x50607A));
    // The outline goes 2 pixels up and left of the text, as in the START item.
    c.Blit(Dilated(text, 2, Color::Hex(0x0B1030)), 8, 16);
    c.Blit(text, 10, 18);
    return c;
}

Canvas PaintTitleItemStrip(bool start) {
    // 29 cells of 310 × 90 side by side; cell n starts at x = 310 × n.
    Canvas strip(310 * 29, 90);
    Canvas text = ItemText(start ? "START" : "END", Color::Hex(0xFFFFFF), Color::Hex(0xA8F8DC));
    Canvas outline = Dilated(text, 2, Color::Hex(0x0B2A2A));
    for (int cell = 0; cell < 29; ++cell) {
        // The game counts the cells down, so time runs from cell 27 to cell 0.
        double t = (27 - std::min(cell, 27)) / 28.0;
        Canvas c(310, 90);
        // The pulse is 0 at t = 0 and peaks at 1 at t = 0.5, so glow alpha runs from 60 to 170.
        double pulse = 0.5 - 0.5 * std::cos(t * 2 * kPi);
        Canvas glow = Dilated(text, 6, Color::Hex(0x3FC9A0).WithAlpha(60 + 110 * pulse));
        c.Blit(glow, 84, 12);
        c.Blit(outline, 88, 16);
        c.Blit(text, 90, 18);
        // A bouncing slime points at the item.
        double bounce = std::abs(std::sin(t * 2 * kPi));
        Canvas slime(32, 32);
        // Near the ground (bounce under 0.2) the slime is painted with 0.5; in the air the value
        // falls to −0.3 at the top of a hop.
        PaintSlime(slime, SlimeKind::kNormal, kFaceRight, bounce < 0.2 ? 0.5 : -0.3 * bounce, 0);
        Canvas big = slime.ScaledNearest(2);
        // The slime's top moves from y 18 on the ground to y 4 at the peak.
        c.Blit(big, 12, static_cast<int>(std::lround(18 - 14 * bounce)));
        // A sparkle that runs along the text.
        double sx = 90 + t * (text.width() + 20) - 10;
        for (int k = -6; k <= 6; ++k) {
            // A cross with arms of 6 pixels. Alpha is 220 at the centre, falling to about 31 at
            // the arm ends.
            double a = 220 * (1 - std::abs(k) / 7.0);
            c.Blend(int(sx) + k, 30, Color{255, 255, 255, a});
            c.Blend(int(sx), 30 + k, Color{255, 255, 255, a});
        }
        // The finished cell is copied into its slot, replacing what was there.
        strip.CopyRect(c, 0, 0, 310, 90, cell * 310, 0);
    }
    return strip;
}

Canvas PaintWarpGlowStrip(const Color& glow, int seed) {
    const int frames = 55;
    Canvas strip(32 * frames, 64);
    Prng rng(seed);
    struct Mote {
        double x, phase, speed, size;
    };
    std::vector<Mote> motes;
    for (int i = 0; i < 18; ++i)
        motes.push_back({rng.Range(6, 26), rng.Unit(), double(1 + rng.Below(2)), rng.Range(1.2, 2.4)});
    for (int f = 0; f < frames; ++f) {
        LightBuffer light(32, 64);
        // The pulse goes from 1.0 at frame 0 down to 0.5 at mid-loop and back, once per 55 frames.
        double pulse = 0.75 + 0.25 * std::cos(f * 2 * kPi / frames);
        // The column of light over the pad.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) {
                // dx is in units of 11 pixels, so the column's width weight 1 − dx² reaches zero
                // 11 pixels either side of x 16.
                double dx = (x + 0.5 - 16) / 11;
                // Brightness rises with power 1.6 down to row 48, then decays exponentially below
                // it. Example: row 23 gives 0.5^1.6 ≈ 0.33, and row 52 gives e^−1 ≈ 0.37.
                double fall = y > 48 ? std::exp(-(y - 48) * 0.25) : std::pow((y + 0.5) / 48.0, 1.6);
                light.v[y * 32 + x] += std::max(0.0, 1 - dx * dx) * fall * 0.55 * pulse;
            }
        light.Splat(16, 48, 13, 0.9 * pulse);
        // Motes rising, whole loops in the 55 frames.
        for (const Mote& m : motes) {
            // With a whole-number speed, frame 55 would give back the start phase, so the loop
            // joins without a jump.
            double p = std::fmod(m.phase + m.speed * f / frames, 1.0);
            // p climbs from 0 to 1 while y rises from row 52 to row 0. sin(p·π) fades each mote in
            // and out at the ends.
            double y = 52 - p * 52;
            double fade = std::sin(p * kPi);
            light.Splat(m.x + std::sin(p * 6 + m.phase * 9) * 2, y, m.size * 1.8, 1.4 * fade);
        }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) {
                double v = light.v[y * 32 + x];
                Color c =
                    v < 1 ? glow.Scaled(v) : Mix(glow, Color::Hex(0xFFFFFF), std::min(1.0, (v - 1) * 0.7));
                strip.Set(f * 32 + x, y, Quantised(c));
            }
    }
    return strip;
}

Canvas PaintBlazeStrip() {
    const int frames = 63, w = 117, h = 223;
    Canvas strip(w * frames, h);
    Prng rng(63);
    struct Flame {
        double birth, life, vx, vy, size;
    };
    std::vector<Flame> flames;
    // 420 puffs, each born at a time 0..48 and living 11 to 19 frames.
    for (int i = 0; i < 420; ++i)
        flames.push_back({rng.Range(0, 48), rng.Range(11, 19), rng.Range(-1.0, 1.0), rng.Range(-11.5, -8.0),
                          rng.Range(9, 16)});
    for (int f = 0; f < frames; ++f) {
        LightBuffer light(w, h);
        for (const Flame& p : flames) {
            double age = f - p.birth;
            // Only puffs alive in this frame add light.
            if (age < 0 || age > p.life) continue;
            double k = age / p.life;
            // The jet widens as it goes: a cone of puffs from the nozzle at the bottom.
            double x = w / 2.0 + p.vx * age * 2.6, y = h - 14 + p.vy * age;
            // Radius grows from 0.45 to 1.95 times size while the amount falls from 0.75 to 0.
            double radius = p.size * (0.45 + 1.5 * k);
            double amount = (1 - k) * (1 - k) * 0.75;
            light.Splat(x, y, radius, amount);
        }
        // The nozzle flare while the blaze is on.
        if (f >= 1 && f <= 52) light.Splat(w / 2.0, h - 12, 16, 1.2 * std::min(1.0, (53 - f) / 10.0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double v = light.v[y * w + x];
                Color c;
                // Four bands of light set the colour: dark to red below 0.5, red to orange below
                // 1.1, orange to pale yellow below 1.8, and a flat near-white above that.
                if (v < 0.5)
                    c = Mix(Color::Hex(0x000000), Color::Hex(0xB02000), v / 0.5);
                else if (v < 1.1)
                    c = Mix(Color::Hex(0xB02000), Color::Hex(0xFF9020), (v - 0.5) / 0.6);
                else if (v < 1.8)
                    c = Mix(Color::Hex(0xFF9020), Color::Hex(0xFFF0A0), (v - 1.1) / 0.7);
                else
                    c = Color::Hex(0xFFF8E0);
                strip.Set(f * w + x, y, Quantised(c));
            }
    }
    return strip;
}

Canvas PaintSelectGlowStrip() {
    const int frames = 30;
    Canvas strip(80 * frames, 80);
    for (int f = 0; f < frames; ++f) {
        LightBuffer light(80, 80);
        double t = f / double(frames);
        // A soft central glow breathing between 0.25 and 0.45.
        light.Splat(40, 40, 30, 0.35 + 0.1 * std::cos(t * 2 * kPi));
        // Six lights 60° apart on an ellipse, 28 pixels across and 15.4 high (0.55 of 28), turning
        // once per 30 frames. Each one trails a smaller, dimmer splat 0.25 rad behind it.
        for (int k = 0; k < 6; ++k) {
            double a = t * 2 * kPi + k * kPi / 3;
            double r = 28;
            light.Splat(40 + r * std::cos(a), 40 + r * std::sin(a) * 0.55, 5, 1.3);
            light.Splat(40 + r * std::cos(a - 0.25), 40 + r * std::sin(a - 0.25) * 0.55, 3.5, 0.6);
        }
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                double v = light.v[y * 80 + x];
                Color c = v < 1 ? Color::Hex(0xFFC840).Scaled(v)
                                : Mix(Color::Hex(0xFFC840), Color::Hex(0xFFFFFF), std::min(1.0, v - 1));
                strip.Set(f * 80 + x, y, Quantised(c));
            }
    }
    return strip;
}
