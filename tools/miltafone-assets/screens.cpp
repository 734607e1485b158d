/*
 * Paints the play screen's fixed pictures, each into a new Canvas returned by value: the 800 x 600
 * frame, the status strip, the three submenu pieces, the light disc, and the ending and credits
 * pictures. Each painter first fills a background pixel by pixel, with gradients or HashNoise
 * grain, then layers boxes, text and sprites on top. A later call overwrites whatever an earlier
 * one left in the same place, so the order of calls matters. All variation comes from HashNoise or
 * from a Prng with a fixed seed, so every run yields the same pixels. PaintBevelBox is used here
 * and also by the stage select's painters.
 */
#include "screens.h"

#include <cmath>

#include "prng.h"
#include "sprites.h"
#include "text_art.h"

namespace {

const Color kPanelInk = Color::Hex(0x0E131B);

// Paper of the message panel: light, with faint rules under the text lines (lines at y = 24n + 8).
void PaintMessagePaper(Canvas& c, int x, int y, int w, int h) {
    // The bevel box reaches 3 pixels beyond the paper on each side, and the paper covers the rest
    // of it. The rules are placed on absolute rows and do not follow y. With y 26 and h 372, rule
    // 1 falls on row 54 and rule 15 on row 390, still under the limit of 396, so all 15 rules are
    // drawn.
    PaintBevelBox(c, x - 3, y - 3, w + 6, h + 6, Color::Hex(0x27303D), Color::Hex(0x5B6A80),
                  Color::Hex(0x0B0F15));
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            double grain = (HashNoise(i, j, 77) - 0.5) * 5;
            double shade = 1 - 0.05 * double(j - y) / h;
            Color p = Color::Hex(0xEEF2EA).Scaled(shade);
            c.Set(i, j, Color{p.r + grain, p.g + grain, p.b + grain, 255});
        }
    for (int line = 1; line <= 15; ++line) {
        int ry = 24 * line + 8 + 22;
        if (ry >= y + h - 2) break;
        for (int i = x + 2; i < x + w - 2; ++i) c.Set(i, ry, Color::Hex(0xC9D6DA));
    }
}

}  // namespace

// Draws the fill first, then the light colour on the top row and left column, then the dark colour
// on the bottom row and right column. The dark edges go last, so the top-right and bottom-left
// corner pixels end up dark.
void PaintBevelBox(Canvas& c, int x, int y, int w, int h, const Color& fill, const Color& light,
                   const Color& dark) {
    c.FillRect(x, y, w, h, fill);
    c.FillRect(x, y, w, 1, light);
    c.FillRect(x, y, 1, h, light);
    c.FillRect(x, y + h - 1, w, 1, dark);
    c.FillRect(x + w - 1, y, 1, h, dark);
}

void PaintMetalBackdrop(Canvas& c, int x, int y, int w, int h, int seed) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Integer division i / 7 holds the first term constant across runs of 7 columns in a
            // row, which gives horizontal brushed streaks of up to 3 either way. The second term
            // adds per-pixel grain of up to 2, and blue takes 1.2 times the offset.
            double brushed = (HashNoise(i / 7, j, seed) - 0.5) * 6 + (HashNoise(i, j, seed + 1) - 0.5) * 4;
            double v = 1 - 0.25 * double(j - y) / std::max(1, h);
            Color base = Color::Hex(0x2A3446).Scaled(v);
            c.Set(i, j, Color{base.r + brushed, base.g + brushed, base.b + brushed * 1.2, 255});
        }
}

Canvas PaintScreenFrame() {
    Canvas c(800, 600);
    PaintMetalBackdrop(c, 0, 0, 800, 600, 3);
    // Panel seams and rivets on the right side.
    for (int j = 0; j < 600; j += 100) c.FillRect(520, j, 280, 1, Color::Hex(0x1A212D));
    for (int j = 12; j < 600; j += 50) {
        c.FillRect(523, j, 2, 2, Color::Hex(0x141A24));
        c.Set(523, j, Color::Hex(0x6F7E96));
    }
    // A raised rim round the play field.
    c.FillRect(0, 82, 520, 6, Color::Hex(0x111720));
    // The rim is an L round the field: a 6-row strip on rows 82 to 87 and an 8-column strip on
    // columns 512 to 519. Each has an edge line on its outer side and an accent line on row 86 or
    // column 513, just outside the field, which starts at row 88 and ends at column 511.
    c.FillRect(512, 82, 8, 518, Color::Hex(0x111720));
    c.FillRect(0, 82, 520, 1, Color::Hex(0x5D6C84));
    c.FillRect(519, 82, 1, 518, Color::Hex(0x5D6C84));
    c.FillRect(0, 86, 514, 1, Color::Hex(0x3FC9A0));
    c.FillRect(513, 86, 1, 514, Color::Hex(0x3FC9A0));
    // The message panel.
    Canvas title = RenderTextMask("MESSAGE", kLabelFace, 14);
    c.Blit(Dilated(title, 0, Color::Hex(0x8FE8C8)), 544, 5);
    PaintMessagePaper(c, 536, 26, 260, 372);
    // The plate behind the "PRESSZ!!" prompt (white text at (540, 340)).
    PaintBevelBox(c, 534, 336, 100, 28, Color::Hex(0x33425A), Color::Hex(0x6C7F9E), Color::Hex(0x141B26));
    // Mode panel: the sign's pictures stand at x 568..632 from y 434 down and show down to y 595; the
    // gauge round them closes above the panel's bottom edge, the picture's last row.
    PaintBevelBox(c, 536, 406, 260, 194, Color::Hex(0x1C2430), Color::Hex(0x4A5870), Color::Hex(0x0A0E14));
    DrawTextCentred(c, 600, 410, "MODE", kLabelFace, 16, Color::Hex(0x8FE8C8));
    c.FillRect(566, 432, 68, 166, Color::Hex(0x0E131B));
    c.FrameRect(565, 431, 70, 168, Color::Hex(0x3A475C));
    static const char* kKeys[6] = {"↑↓←→ 移動",    "Z  決定・送り", "Z長押し",
                                   "  硬化モード", "X長押し",       "  あきらめる"};
    for (int i = 0; i < 6; ++i)
        DrawText(c, 644, 416 + 28 * i, kKeys[i], kLabelFace, 15, Color::Hex(0xC8D4E4));
    DrawText(c, 644, 416 + 28 * 6, "ESC ポーズ", kLabelFace, 15, Color::Hex(0xC8D4E4));
    // The field itself stays fully transparent.
    c.FillRect(0, 88, 512, 512, Color{0, 0, 0, 0});
    // The field (x 0 to 511, y 88 to 599) is cleared last, so neither the metal backdrop nor
    // anything else painted before it can show there.
    for (int j = 88; j < 600; ++j)
        for (int i = 0; i < 512; ++i) c.Set(i, j, Color{0, 0, 0, 0});
    return c;
}

Canvas PaintStatusStrip() {
    Canvas c(512, 82);
    for (int j = 0; j < 82; ++j)
        for (int i = 0; i < 512; ++i) {
            double v = 0.85 + 0.15 * std::cos(j / 82.0 * 3.14159);
            double grain = (HashNoise(i / 5, j, 9) - 0.5) * 5;
            Color base = Color::Hex(0x1E2838).Scaled(v);
            c.Set(i, j, Color{base.r + grain, base.g + grain, base.b + grain, 255});
        }
    // The row of life icons (one per slime from (8, 8), or one icon and a count).
    PaintBevelBox(c, 4, 4, 330, 38, Color::Hex(0x121822), Color::Hex(0x0A0E14), Color::Hex(0x3C4A62));
    // The line of stage, floor and time.
    PaintBevelBox(c, 4, 46, 504, 32, Color::Hex(0x121822), Color::Hex(0x0A0E14), Color::Hex(0x3C4A62));
    c.FillRect(292, 48, 1, 28, Color::Hex(0x3C4A62));
    c.FillRect(0, 0, 512, 1, Color::Hex(0x5D6C84));
    return c;
}

Canvas PaintSubmenuTop() {
    Canvas c(414, 50);
    for (int j = 0; j < 28; ++j)
        for (int i = 0; i < 414; ++i) {
            // Rounded top corners.
            int corner = 8;
            if (j < corner) {
                // Applies only to the top 8 rows. dx is the column's distance from column 8, or
                // from column 405 on the right, and is 0 away from the corners; dy is the row's
                // distance above row 8. A corner pixel is skipped when it lies more than 8 from
                // that point. At i 0, j 0: dx 8, dy 8, 128 > 64, so it is skipped. At i 7, j 7: dx
                // 1, dy 1, so it is kept.
                int dx = i < corner ? corner - i : (i >= 414 - corner ? i - (413 - corner) : 0);
                int dy = corner - j;
                if (dx > 0 && dx * dx + dy * dy > corner * corner) continue;
            }
            double v = 1 - j / 40.0;
            Color base = Color::Hex(0x3FC9A0).Scaled(v);
            if (j < 2) base = Color::Hex(0xB8FFE6);
            if (j > 24) base = Color::Hex(0x1D5E4C);
            c.Set(i, j, base);
        }
    // Nineteen 8 x 4 slots, 18 apart, from x 40 to 364, on rows 11 to 14.
    for (int i = 40; i < 374; i += 18) c.FillRect(i, 11, 8, 4, Color::Hex(0x1D5E4C));
    c.Outline(kPanelInk);
    return c;
}

Canvas PaintSubmenuBottom() {
    Canvas c(414, 50);
    for (int j = 22; j < 50; ++j)
        for (int i = 0; i < 414; ++i) {
            int corner = 8;
            if (j >= 50 - corner) {
                int dx = i < corner ? corner - i : (i >= 414 - corner ? i - (413 - corner) : 0);
                // dy counts rows below row 41, so the rounding covers the last 8 rows and reaches
                // dy 8 at row 49.
                int dy = j - (49 - corner);
                if (dx > 0 && dx * dx + dy * dy > corner * corner) continue;
            }
            double v = 0.75 + (j - 22) / 100.0;
            Color base = Color::Hex(0x3FC9A0).Scaled(v);
            if (j < 25) base = Color::Hex(0x8FE8C8);
            if (j > 46) base = Color::Hex(0x1D5E4C);
            c.Set(i, j, base);
        }
    for (int i = 40; i < 374; i += 18) c.FillRect(i, 35, 8, 4, Color::Hex(0x1D5E4C));
    c.Outline(kPanelInk);
    return c;
}

Canvas PaintSubmenuMiddle() {
    // Every row alike, so that any stretch looks the same.
    Canvas c(414, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 414; ++i) {
            Color base = Color::Hex(0x141C28).WithAlpha(236);
            // The tests run in order and each later one overwrites the earlier. Column 0 matches
            // the first two tests but ends with the ink colour. Each side therefore gets 1 ink
            // column, 3 border columns and 1 dark line, with the translucent fill from column 5 to
            // 408.
            if (i < 4 || i >= 410) base = Color::Hex(0x2C8C70);
            if (i == 4 || i == 409) base = Color::Hex(0x0A0E14);
            if (i == 0 || i == 413) base = kPanelInk;
            c.Set(i, j, base);
        }
    return c;
}

Canvas PaintLightDisc() {
    // 160 pixels across: the slime sees two and a half tiles around it, a stage block (scale 1.5) a
    // little more, lasers and enemies (scale 0.25) show as small glows.
    Canvas c(160, 160);
    for (int j = 0; j < 160; ++j)
        for (int i = 0; i < 160; ++i) {
            double dx = i + 0.5 - 80, dy = j + 0.5 - 80;
            double r = std::sqrt(dx * dx + dy * dy) / 80;
            // Alpha stays full out to r 0.35, 28 pixels from the centre, and fades to zero at r 1,
            // 80 pixels out. Pixels where it has reached zero, the corners among them, are never
            // set.
            double a = 1 - SmoothStep(0.35, 1.0, r);
            if (a > 0) c.Set(i, j, Color{0, 0, 0, 255 * a});
        }
    return c;
}

Canvas PaintCreditsPicture() {
    Canvas c(700, 525);
    // Night over the last stage: the rain the slime has come to, and the blocks its fellows left behind.
    for (int j = 0; j < 525; ++j) {
        Color sky = Mix(Color::Hex(0x0A1024), Color::Hex(0x1E4660), j / 525.0);
        for (int i = 0; i < 700; ++i) c.Set(i, j, sky);
    }
    c.FillCircleSmooth(560, 90, 46, Color::Hex(0xC8E0F0).WithAlpha(40));
    c.FillCircleSmooth(560, 90, 28, Color::Hex(0xDCEBF5).WithAlpha(200));
    // Rain and splashes draw from one Prng in that order, so any extra draw added before the
    // splashes moves every splash.
    Prng rng(23);
    for (int drop = 0; drop < 420; ++drop) {
        double x = rng.Range(-40, 700), y = rng.Range(-30, 440), length = rng.Range(10, 26);
        c.LineSmooth(x, y, x + length * 0.3, y + length, 1.2,
                     Color::Hex(0x9CC8E8).WithAlpha(rng.Range(60, 150)));
    }
    c.FillRect(0, 430, 700, 95, Color::Hex(0x18262E));
    for (int i = 0; i < 700; ++i) c.Set(i, 430, Color::Hex(0x4C7080));
    for (int splash = 0; splash < 60; ++splash) {
        double x = rng.Range(0, 700), y = rng.Range(436, 520);
        c.FillEllipse(x, y, rng.Range(4, 9), 1.5, Color::Hex(0x6C98B0).WithAlpha(110));
    }
    // The way behind it, marked by hardened slimes.
    for (int k = 0; k < 4; ++k) {
        Canvas block(32, 32);
        PaintBlock(block, k % 2 == 0 ? SlimeKind::kNormal : SlimeKind::kMovable, 3);
        // Each block is doubled to 64 pixels and placed at x 30, 120, 210 and 300 on row 366, so
        // its bottom meets the ground line at row 430. The slime below does the same, 128 pixels
        // tall from row 302. Even k gives a normal block, odd k a movable one.
        c.Blit(block.ScaledNearest(2), 30 + 90 * k, 366);
    }
    Canvas slime(32, 32);
    PaintSlime(slime, SlimeKind::kNormal, kFaceUp, 0.1, 0);
    c.Blit(slime.ScaledNearest(4), 470, 302);
    return c;
}

Canvas PaintEndingPicture() {
    Canvas c(800, 600);
    // Dawn over the campus: sky gradient, sun, silhouettes, the slime in front.
    for (int j = 0; j < 600; ++j) {
        double t = j / 600.0;
        Color sky = t < 0.6 ? Mix(Color::Hex(0x2C3E78), Color::Hex(0xF8A868), t / 0.6)
                            : Mix(Color::Hex(0xF8A868), Color::Hex(0xFFE0B0), (t - 0.6) / 0.4);
        for (int i = 0; i < 800; ++i) c.Set(i, j, sky);
    }
    c.FillCircleSmooth(400, 380, 120, Color::Hex(0xFFF0C8).WithAlpha(90));
    c.FillCircleSmooth(400, 380, 70, Color::Hex(0xFFF8E0));
    Prng rng(5);
    int x = 0;
    // Buildings are laid from left to right, each 40 to 119 wide with a gap of 0 to 9 after it. A
    // building whose left edge lies between 250 and 550 is only 20 to 59 tall; the others are 60
    // to 179.
    while (x < 800) {
        // Low buildings in the middle leave the sun in view.
        bool middle = x > 250 && x < 550;
        int w = 40 + rng.Below(80), h = middle ? 20 + rng.Below(40) : 60 + rng.Below(120);
        c.FillRect(x, 470 - h, w, h + 130, Color::Hex(0x3A2E48));
        // Window rows run from 10 below the roof down to row 461, and each window is lit with
        // chance 0.4. These Unit calls share the Prng with the sizes, so any change to the window
        // grid changes every later building.
        for (int wy = 480 - h; wy < 462; wy += 14)
            for (int wx = x + 6; wx < x + w - 8; wx += 12)
                if (rng.Unit() < 0.4) c.FillRect(wx, wy, 5, 6, Color::Hex(0xFFD890));
        x += w + rng.Below(10);
    }
    c.FillRect(0, 470, 800, 130, Color::Hex(0x4A6A48));
    for (int i = 0; i < 800; ++i) c.Set(i, 470, Color::Hex(0x7A9A68));
    Canvas slime(32, 32);
    PaintSlime(slime, SlimeKind::kNormal, kFaceDown, 0, 0);
    Canvas big = slime.ScaledNearest(5);
    c.Blit(big, 320, 360);
    Canvas friendSlime(32, 32);
    PaintSlime(friendSlime, SlimeKind::kMovable, kFaceLeft, 0.3, 0);
    c.Blit(friendSlime.ScaledNearest(3), 480, 428);
    Canvas end = RenderTextGradient("おしまい", kLabelFace, 72, Color::Hex(0xFFFFFF), Color::Hex(0xFFE0A0));
    c.Blit(Dilated(end, 3, Color::Hex(0x3A2E48)), 400 - end.width() / 2 - 3, 60);
    c.Blit(end, 400 - end.width() / 2, 63);
    Canvas thanks = RenderTextMask("THANK YOU FOR PLAYING", kLabelFace, 28);
    c.Blit(Dilated(thanks, 2, Color::Hex(0x3A2E48)), 400 - thanks.width() / 2 - 2, 158);
    c.Blit(thanks, 400 - thanks.width() / 2, 160);
    return c;
}
