// Laser emitters and beams, warps, enemies and their view, the final trigger.
#include <algorithm>
#include <cmath>

#include "sprites.h"
#include "tiles.h"

namespace {

const Color kInk = Color::Hex(0x141A22);

}  // namespace

// The lens pulse and the charging marks both repeat every four frames, so frame 4 would look like
// frame 0; direction goes straight to RotatedQuarter, which turns the upward picture.
void PaintLaser(Canvas& t, int direction, int frame) {
    // Painted pointing up, then turned.
    Canvas up(32, 32);
    up.FillRect(2, 4, 28, 27, Color::Hex(0x2E3440));
    up.FillRect(3, 5, 26, 25, Color::Hex(0x5A6472));
    up.FillRect(3, 5, 26, 1, Color::Hex(0x98A4B4));
    up.FillRect(3, 29, 26, 1, Color::Hex(0x262B33));
    for (int bx : {5, 25})
        for (int by : {7, 26}) up.FillRect(bx, by, 2, 2, Color::Hex(0x2E3440));
    // Barrel and lens.
    up.FillRect(11, 0, 10, 14, kInk);
    up.FillRect(12, 1, 8, 13, Color::Hex(0x3C4450));
    up.FillRect(13, 1, 2, 13, Color::Hex(0x6E7886));
    // The lens brightness follows a cosine over the four frames: frame 0 gives pulse 1
    // (brightest), frames 1 and 3 give 0.5, and frame 2 gives 0 (dimmest).
    double pulse = 0.5 + 0.5 * std::cos(frame * 3.14159265 / 2);
    Color lens = Mix(Color::Hex(0x901818), Color::Hex(0xFF5040), pulse);
    up.FillCircle(16, 19, 6.5, kInk);
    up.FillCircle(16, 19, 5.5, lens);
    // The hot spot grows with the pulse, from radius 2.5 at frame 2 to 3.5 at frame 0.
    up.FillCircle(16, 19, 2.5 + pulse, Mix(lens, Color::Hex(0xFFE0D0), 0.6));
    // The muzzle at the tip of the barrel takes the lens colour, so it pulses with the lens.
    up.FillRect(12, 1, 8, 2, lens);
    // Charging marks that run round the lens.
    for (int k = 0; k < 4; ++k) {
        // Each frame moves the marks by a quarter of their pi/2 spacing, so after four frames each
        // mark sits where its neighbour started. For example, frame 0, k 0 gives a = 0, which
        // lands at x = lround(24.5) = 25, y = 19.
        double a = (k + frame * 0.25) * 3.14159265 / 2;
        int x = static_cast<int>(std::lround(16 + 8.5 * std::cos(a))),
            y = static_cast<int>(std::lround(19 + 8.5 * std::sin(a)));
        up.FillRect(x - 1, y - 1, 2, 2, Color::Hex(0xFF8070));
    }
    t.Blit(RotatedQuarter(up, direction), 0, 0);
}

// frame 0 gives fade 1, core 3 and glow 9; frame 5 gives fade 1/6, core about 0.92 and glow about
// 3.17. Glow stays above core for any fade of 0 or more, so the divisor on the glow ramp is never
// zero.
void PaintBeam(Canvas& t, bool vertical, int frame) {
    double fade = 1 - frame / 6.0;
    double core = 2.5 * fade + 0.5, glow = 7 * fade + 2;
    Canvas h(32, 32);
    for (int y = 0; y < 32; ++y) {
        // d is the distance from the row's centre to the beam's centre line at y 16; rows 15 and
        // 16 both give 0.5.
        double d = std::abs(y + 0.5 - 16);
        double a;
        Color c;
        if (d <= core) {
            c = Mix(Color::Hex(0xFF6050), Color::Hex(0xFFFFFF), 0.7);
            // The core keeps full alpha until fade drops below 0.6; at frame 3 (fade 0.5) it is
            // 0.9 of 255.
            a = 255 * std::min(1.0, fade + 0.4);
        } else if (d <= glow) {
            // k runs from 1 at the core's edge to 0 at the glow's edge; the square root keeps the
            // glow bright for most of its width.
            double k = 1 - (d - core) / (glow - core);
            c = Mix(Color::Hex(0xFF2010), Color::Hex(0xFF8060), k);
            a = 255 * std::sqrt(k) * std::min(1.0, fade + 0.2);
        } else {
            // Rows beyond the glow are never set and stay transparent.
            continue;
        }
        for (int x = 0; x < 32; ++x) {
            // A ripple along the beam.
            double ripple = 0.85 + 0.15 * std::sin((x + frame * 5) * 0.8);
            h.Set(x, y, c.WithAlpha(a * (d <= core ? 1 : ripple)));
        }
    }
    // The beam is painted horizontal, so a vertical beam needs a single quarter turn.
    t.Blit(vertical ? RotatedQuarter(h, 1) : h, 0, 0);
}

void PaintWarp(Canvas& t, const Color& glow) {
    t.FillCircleSmooth(16, 16, 15, Color::Hex(0x20242C));
    t.FillCircleSmooth(16, 16, 13.5, Color::Hex(0x5A6270));
    t.FillCircleSmooth(16, 16, 12, Color::Hex(0x1A1E26));
    // A glowing spiral on the pad.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
            double r = std::sqrt(dx * dx + dy * dy);
            // The spiral stays inside radius 11.5, within the dark inner disc of radius 12.
            if (r > 11.5) continue;
            double a = std::atan2(dy, dx);
            // Multiplying the angle by 3 gives three arms, and the r * 0.7 term twists them as the
            // radius grows.
            double arm = std::sin(a * 3 + r * 0.7);
            // A 0.35 base glow is added to the positive half of each arm, and both are scaled by 1
            // - r/12. This makes the glow die out toward the rim. Near the centre k can reach
            // 1.35, which is clamped to 1.
            double k = std::max(0.0, arm) * (1 - r / 12) + (1 - r / 12) * 0.35;
            // The colour whitens toward the centre, and only while r is below 7.2.
            t.Blend(x, y,
                    Mix(glow, Color::Hex(0xFFFFFF), std::max(0.0, 0.6 - r / 12))
                        .WithAlpha(255 * std::min(1.0, k)));
        }
    // Eight single pixels are placed at 45-degree steps on radius 13.5; for example, k 0 lands at
    // (29, 16).
    for (int k = 0; k < 8; ++k) {
        double a = k * 3.14159265 / 4;
        t.FillRect(static_cast<int>(std::lround(15.5 + 13.5 * std::cos(a))) - 0,
                   static_cast<int>(std::lround(15.5 + 13.5 * std::sin(a))) - 0, 1, 1, glow);
    }
}

// The body is drawn on its own canvas, so Outline traces only the shell and antenna. The eye or
// vent is then drawn straight onto t, with no outline around it.
void PaintEnemy(Canvas& t, int direction) {
    // A patrol robot: a round red shell on a hover skirt, one big camera eye.
    Canvas r(32, 32);
    Color shell = Color::Hex(0xD23A4A), shellDark = Color::Hex(0x8A1E2C), shellLight = Color::Hex(0xFF8090);
    r.FillEllipse(16, 29, 12, 2.5, Color{0, 0, 0, 90});
    r.FillRect(7, 23, 18, 4, Color::Hex(0x3A4048));
    r.FillRect(7, 23, 18, 1, Color::Hex(0x7A8490));
    for (int y = 3; y < 26; ++y)
        for (int x = 3; x < 29; ++x) {
            // These are the shell's coordinates normalised to an ellipse with radii 12.5 x 11.5
            // around (16, 15); d of 1 or less is inside.
            double dx = (x + 0.5 - 16) / 12.5, dy = (y + 0.5 - 15) / 11.5;
            double d = dx * dx + dy * dy;
            if (d > 1) continue;
            // Light is strongest on the upper left and on the bulge in the middle. At the centre
            // pixel light is about 0.35, which picks the plain shell tone.
            double light = -dx * 0.5 - dy * 0.7 + 0.4 * std::sqrt(std::max(0.0, 1 - d));
            r.Set(x, y, light > 0.45 ? shellLight : light > -0.05 ? shell : shellDark);
        }
    r.FillRect(15, 0, 2, 4, Color::Hex(0x3A4048));  // antenna
    r.FillRect(14, 0, 4, 2, Color::Hex(0xFFD040));
    r.Outline(kInk);
    t.Blit(r, 0, 0);
    // rx is the eye's horizontal radius, and the vertical radii are fixed. The iris radius is
    // never below 1.5, so rx 4 gives 2 and rx 6 gives 4.
    auto eye = [&](int cx, int cy, int rx) {
        t.FillEllipse(cx + 0.5, cy + 0.5, rx + 1, 5, kInk);
        t.FillEllipse(cx + 0.5, cy + 0.5, rx, 4, Color::Hex(0xFFF4C0));
        t.FillEllipse(cx + 0.5, cy + 0.5, std::max(1.5, rx - 2.0), 2.5, Color::Hex(0xFF7A00));
        t.FillRect(cx - 1, cy - 1, 2, 2, Color::Hex(0x000000));
        t.Set(cx - 2, cy - 2, Color::Hex(0xFFFFFF));
    };
    switch (direction) {
        case 0:
            eye(16, 16, 6);
            break;
        case 1:  // seen from behind: a vent instead of the eye
            for (int i = 0; i < 3; ++i) t.FillRect(10, 11 + 3 * i, 12, 1, shellDark);
            break;
        case 2:
            eye(23, 15, 4);
            break;
        // Direction 3, and any other value outside 0..2, draws the eye on the left.
        default:
            eye(9, 15, 4);
            break;
    }
}

void PaintEnemyView(Canvas& t, int direction, bool far) {
    // Painted looking down (the enemy above the cell), then turned.
    Canvas down(32, 32);
    for (int y = 0; y < 32; ++y) {
        // For the near cell dist runs from 0 to 31/64; for the far cell it runs from 32/64 to
        // 63/64, so the fade continues across both cells. Alpha falls from 125 at the enemy to
        // about 45 at the far end.
        double dist = (y + (far ? 32 : 0)) / 64.0;  // 0 at the enemy, 1 at the end of the view
        double a = 125 * (1 - 0.65 * dist);
        // The scan lines repeat every 4 rows, and 32 is a multiple of 4, so the pattern has no
        // seam between the near and far cells.
        bool scan = (y % 4) < 2;
        for (int x = 0; x < 32; ++x) {
            double edge = (x == 0 || x == 31) ? 1.5 : 1.0;
            Color c = Color::Hex(scan ? 0xFF4A3A : 0xFF7A50);
            down.Set(x, y, c.WithAlpha(std::min(255.0, a * edge * (scan ? 1.0 : 0.75))));
        }
    }
    // The near cell gets a chevron from row 22, where its tip sits at x 15 and 16, up to row 18 (x
    // 12 and 19). Before the turn its tip points down, the way the view runs.
    if (!far) {
        // A chevron pointing the way the enemy looks.
        for (int i = 0; i < 5; ++i) {
            down.Set(16 - i, 22 - i, Color{255, 230, 200, 200});
            down.Set(15 + i, 22 - i, Color{255, 230, 200, 200});
        }
    }
    // This table maps the direction order (down, up, right, left) to quarter turns of the downward
    // picture. direction must be 0..3 because it indexes the table.
    static const int kTurns[4] = {0, 2, 3, 1};  // down, up, right, left
    t.Blit(RotatedQuarter(down, kTurns[direction]), 0, 0);
}

// The capsule is outlined on its own canvas; the drops and the shine are then drawn on t, outside
// the outline.
void PaintFinalTrigger(Canvas& t) {
    // A ceiling capsule that pours light onto the cell below it.
    Canvas p(32, 32);
    p.FillRect(4, 2, 24, 5, Color::Hex(0x5A6472));
    p.FillRect(4, 2, 24, 1, Color::Hex(0xA0ACBA));
    p.FillRect(8, 7, 16, 18, Color::Hex(0x2A3A58));
    for (int y = 8; y < 24; ++y)
        for (int x = 9; x < 23; ++x) {
            // The glass is white along the centre and blue toward the sides; at x 9, d is about
            // 0.93.
            double d = std::abs(x + 0.5 - 16) / 7.0;
            p.Set(x, y, Mix(Color::Hex(0xF0FFFF), Color::Hex(0x40B8FF), d));
        }
    p.FillRect(6, 24, 20, 4, Color::Hex(0x5A6472));
    p.FillRect(6, 27, 20, 1, Color::Hex(0x2E3440));
    p.Outline(kInk);
    t.Blit(p, 0, 0);
    for (int i = 0; i < 4; ++i) {
        // Four drops are placed at x 9, 14, 19 and 24, alternating between rows 29 and 30.
        int x = 9 + 5 * i;
        t.FillRect(x, 29 + (i % 2), 1, 2, Color::Hex(0x9FE8FF));
    }
    t.FillRect(11, 10, 2, 10, Color{255, 255, 255, 220});
}
