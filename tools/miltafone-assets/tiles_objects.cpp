// Switches, doors, holes, belts, plates, potions, darkness, hidden items and the mode signs.
#include <algorithm>
#include <cmath>

#include "pixel_font.h"
#include "sprites.h"
#include "tiles.h"

namespace {

const Color kInk = Color::Hex(0x141A22);
const Color kSteel = Color::Hex(0x6B7787);
const Color kSteelDark = Color::Hex(0x3A4350);
const Color kSteelLight = Color::Hex(0xA7B3C2);

// A dark square base plate with a bevel, for switches and plates.
void BasePlate(Canvas& t, int inset) {
    int s = 32 - 2 * inset;
    t.FillRect(inset, inset, s, s, kSteelDark);
    t.FillRect(inset + 1, inset + 1, s - 2, s - 2, kSteel);
    t.FillRect(inset + 1, inset + 1, s - 2, 1, kSteelLight);
    t.FillRect(inset + 1, inset + 1, 1, s - 2, kSteelLight);
    t.FillRect(inset + 1, inset + s - 2, s - 2, 1, kSteelDark);
    t.FillRect(inset + s - 2, inset + 1, 1, s - 2, kSteelDark);
}

void Arrow(Canvas& t, int cx, int cy, int dir, const Color& c, int size = 4) {
    // dir 0 up, 1 right, 2 down, 3 left: a filled triangle with a short stem
    for (int i = 0; i < size; ++i)
        for (int j = -i; j <= i; ++j) {
            int ax = j, ay = i - size / 2;
            int x = dir == 0 ? ax : dir == 2 ? ax : dir == 1 ? -ay : ay;
            int y = dir == 0 ? ay : dir == 2 ? -ay : ax;
            t.Set(cx + x, cy + y, c);
        }
}

}  // namespace

void PaintSwitch(Canvas& t, const Color& color, bool on) {
    BasePlate(t, 3);
    if (on) {
        // Pressed in and lit: flat, bright, with a glow ring.
        t.FillCircleSmooth(16, 16, 10.5, Mix(color, Color::Hex(0xFFFFFF), 0.35).WithAlpha(120));
        t.FillCircle(16, 16, 8, kInk);
        t.FillCircle(16, 16, 7, Mix(color, Color::Hex(0xFFFFFF), 0.25));
        t.FillCircle(16, 16, 5, Mix(color, Color::Hex(0xFFFFFF), 0.6));
        t.FillRect(14, 14, 3, 2, Color::Hex(0xFFFFFF));
    } else {
        // Raised: a dome with its shadow.
        t.FillCircle(17, 18, 8, Color{0, 0, 0, 90});
        t.FillCircle(16, 16, 8, kInk);
        t.FillCircle(16, 16, 7, color.Scaled(0.62));
        t.FillCircle(15, 15, 5.5, color.Scaled(0.85));
        t.FillCircle(14, 13, 2.5, Mix(color, Color::Hex(0xFFFFFF), 0.45));
    }
}

void PaintDoor(Canvas& t, int kind, int frame) {
    bool pair = kind <= 1;
    // Each door wears the colour of what drives it: the pairs purple like the plates (and the entrance),
    // the doors sliding right or up blue like the blue switch, left or down red like the red switch.
    Color panel = pair                     ? Color::Hex(0x9A5CD6)
                  : kind == 2 || kind == 4 ? Color::Hex(0x4A7CD8)
                                           : Color::Hex(0xD0483C);
    Color panelDark = panel.Scaled(0.62), panelLight = Mix(panel, Color::Hex(0xFFFFFF), 0.35);
    // The jambs' inner edge takes the panel's colour, so an open door still shows what drives it.
    Color frameColor = Color::Hex(0x2B323D), frameLight = Color::Hex(0x56606E), frameEdge = panel.Scaled(0.9);
    // How far the panels have moved into their pockets: 0 closed, 1 open.
    double opened = frame / 2.0;
    auto fillPanel = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        t.FillRect(x, y, w, h, panel);
        t.FillRect(x, y, w, 1, panelLight);
        t.FillRect(x, y, 1, h, panelLight);
        t.FillRect(x, y + h - 1, w, 1, panelDark);
        t.FillRect(x + w - 1, y, 1, h, panelDark);
    };
    // The jambs of the doorway: left/right for doors that part sideways, top/bottom otherwise.
    bool sideJambs = kind == 0 || kind == 2 || kind == 3;
    if (sideJambs) {
        t.FillRect(0, 0, 4, 32, frameColor);
        t.FillRect(28, 0, 4, 32, frameColor);
        t.FillRect(1, 0, 1, 32, frameLight);
        t.FillRect(29, 0, 1, 32, frameLight);
        t.FillRect(2, 0, 2, 32, frameEdge);
        t.FillRect(28, 0, 2, 32, frameEdge);
    } else {
        t.FillRect(0, 0, 32, 4, frameColor);
        t.FillRect(0, 28, 32, 4, frameColor);
        t.FillRect(0, 1, 32, 1, frameLight);
        t.FillRect(0, 29, 32, 1, frameLight);
        t.FillRect(0, 2, 32, 2, frameEdge);
        t.FillRect(0, 28, 32, 2, frameEdge);
    }
    int span = 24;  // inner opening between the jambs
    int visible = static_cast<int>(std::lround(span * (1 - opened)));
    switch (kind) {
        case 0: {  // two leaves parting left and right
            int half = visible / 2;
            fillPanel(4, 0, half, 32);
            fillPanel(28 - half, 0, half, 32);
            if (half > 3)
                for (int y = 2; y < 30; y += 5) {
                    t.FillRect(4 + half - 3, y, 2, 2, kInk.WithAlpha(140));
                    t.FillRect(28 - half + 1, y, 2, 2, kInk.WithAlpha(140));
                }
            break;
        }
        case 1: {  // two leaves parting up and down
            int half = visible / 2;
            fillPanel(0, 4, 32, half);
            fillPanel(0, 28 - half, 32, half);
            if (half > 3)
                for (int x = 2; x < 30; x += 5) {
                    t.FillRect(x, 4 + half - 3, 2, 2, kInk.WithAlpha(140));
                    t.FillRect(x, 28 - half + 1, 2, 2, kInk.WithAlpha(140));
                }
            break;
        }
        case 2:  // one leaf sliding right
            fillPanel(28 - visible, 0, visible, 32);
            if (visible > 10) Arrow(t, 28 - visible / 2, 16, 1, Color::Hex(0xF4F8FF), 5);
            break;
        case 3:  // sliding left
            fillPanel(4, 0, visible, 32);
            if (visible > 10) Arrow(t, 4 + visible / 2, 16, 3, Color::Hex(0xF4F8FF), 5);
            break;
        case 4:  // sliding up
            fillPanel(0, 4, 32, visible);
            if (visible > 10) Arrow(t, 16, 4 + visible / 2, 0, Color::Hex(0xF4F8FF), 5);
            break;
        case 5:  // sliding down
            fillPanel(0, 28 - visible, 32, visible);
            if (visible > 10) Arrow(t, 16, 28 - visible / 2, 2, Color::Hex(0xF4F8FF), 5);
            break;
    }
    // A lamp on the frame: red closed, amber moving, green open.
    Color lamp = frame == 0 ? Color::Hex(0xFF4040) : frame == 1 ? Color::Hex(0xFFB030) : Color::Hex(0x50F070);
    if (sideJambs) {
        t.FillRect(1, 2, 2, 3, lamp);
        t.FillRect(29, 2, 2, 3, lamp);
    } else {
        t.FillRect(2, 1, 3, 2, lamp);
        t.FillRect(27, 1, 3, 2, lamp);
    }
    if (pair && frame == 0) {
        // Hazard stripes along the meeting edge of a closed pair.
        for (int i = 0; i < 32; ++i)
            if ((i / 3) % 2 == 0) {
                if (kind == 0) t.FillRect(15, i, 2, 1, kInk);
                if (kind == 1) t.FillRect(i, 15, 1, 2, kInk);
            }
    }
}

void PaintHole(Canvas& t, bool open) {
    t.FillRect(1, 1, 30, 30, Color::Hex(0x3A3F48));
    t.FrameRect(1, 1, 30, 30, Color::Hex(0x1A1D22));
    t.FillRect(2, 2, 28, 1, Color::Hex(0x767E8A));
    // Hazard border.
    for (int i = 2; i < 30; ++i)
        for (int k : {2, 3, 28, 29}) {
            bool stripe = ((i + k) / 3) % 2 == 0;
            Color c = stripe ? Color::Hex(0xE8C42E) : Color::Hex(0x22252B);
            t.Set(i, k, c);
            t.Set(k, i, c);
        }
    if (open) {
        // The shaft: darker toward the middle and the far wall.
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 28; ++x) {
                double d = std::max(std::abs(x - 15.5), std::abs(y - 15.5)) / 12.0;
                double depth = 1 - d;
                Color c = Mix(Color::Hex(0x2A2F3A), Color::Hex(0x000000), std::min(1.0, depth * 1.6));
                if (y < 8) c = Mix(c, Color::Hex(0x1A1E26), 0.5);
                t.Set(x, y, c);
            }
        t.FrameRect(8, 8, 16, 16, Color::Hex(0x1C2028));
        t.FrameRect(11, 11, 10, 10, Color::Hex(0x0C0E12));
    } else {
        // A closed hatch: riveted cover with a seam.
        t.FillRect(4, 4, 24, 24, Color::Hex(0x7A8493));
        t.FillRect(4, 4, 24, 1, Color::Hex(0xB8C1CC));
        t.FillRect(4, 27, 24, 1, Color::Hex(0x454C57));
        t.FillRect(15, 4, 2, 24, Color::Hex(0x4C5460));
        for (int bx : {6, 24})
            for (int by : {6, 24}) t.FillRect(bx, by, 2, 2, Color::Hex(0x454C57));
        t.FillRect(10, 14, 12, 4, Color::Hex(0x5B6470));
        t.FillRect(10, 14, 12, 1, Color::Hex(0x9BA5B2));
    }
}

void PaintBelt(Canvas& t, int direction, int frame) {
    // Painted for a belt running up, then turned.
    Canvas up(32, 32);
    Color rail = Color::Hex(0x4A5260), railLight = Color::Hex(0x8590A0), rubber = Color::Hex(0x262A31);
    up.FillRect(0, 0, 32, 32, rubber);
    up.FillRect(0, 0, 4, 32, rail);
    up.FillRect(28, 0, 4, 32, rail);
    up.FillRect(1, 0, 1, 32, railLight);
    up.FillRect(29, 0, 1, 32, railLight);
    for (int y = 2; y < 32; y += 8) {
        up.FillRect(2, y, 1, 2, Color::Hex(0x1A1D22));
        up.FillRect(29, y + 4, 1, 2, Color::Hex(0x1A1D22));
    }
    bool stopped = frame < 0;
    int shift = stopped ? 0 : frame * 4;
    Color chevron = stopped ? Color::Hex(0x6A707A) : Color::Hex(0xF2C12E);
    Color chevronDark = stopped ? Color::Hex(0x41464E) : Color::Hex(0xA87A10);
    // Chevrons every 16 pixels, moving 4 pixels per frame toward the top.
    for (int y = 0; y < 32; ++y)
        for (int x = 4; x < 28; ++x) {
            int dx = std::abs(x - 16) / 2;  // a "^" shape: rows rise toward the middle
            int phase = ((y - dx + shift) % 16 + 16) % 16;
            if (phase < 3)
                up.Set(x, y, chevron);
            else if (phase == 3)
                up.Set(x, y, chevronDark);
        }
    t.Blit(RotatedQuarter(up, direction), 0, 0);
    if (stopped) {
        // A red pause sign, upright whatever the belt's direction: this belt is not moving now.
        t.FillRect(10, 10, 12, 12, Color::Hex(0x1C1F24));
        t.FrameRect(10, 10, 12, 12, Color::Hex(0xE03C3C));
        t.FillRect(13, 13, 2, 6, Color::Hex(0xFF5A5A));
        t.FillRect(17, 13, 2, 6, Color::Hex(0xFF5A5A));
    }
}

void PaintPlate(Canvas& t, const Color& color) {
    // A frame around an open middle: plates are drawn over the guards, and a guard or anything else
    // standing on a plate must stay in sight. The middle only takes a faint wash of the plate's colour.
    t.FillRect(2, 2, 28, 28, Color::Hex(0x2A2F36));
    t.FillRect(3, 3, 26, 26, color.Scaled(0.55));
    t.FillRect(4, 4, 24, 24, color.Scaled(0.85));
    t.FillRect(4, 4, 24, 1, Mix(color, Color::Hex(0xFFFFFF), 0.4));
    t.FillRect(4, 4, 1, 24, Mix(color, Color::Hex(0xFFFFFF), 0.3));
    t.FillRect(4, 27, 24, 1, color.Scaled(0.45));
    t.FillRect(27, 4, 1, 24, color.Scaled(0.45));
    for (int y = 7; y < 25; ++y)
        for (int x = 7; x < 25; ++x) t.Set(x, y, color.WithAlpha(48));
    t.FrameRect(6, 6, 20, 20, Color::Hex(0x2A2F36));
    // Weight marks on the frame's four sides: the plate wants something heavy on it.
    Color mark = color.Scaled(0.45);
    for (int k = 0; k < 2; ++k) {
        t.FillRect(14, 4 + 23 * k, 4, 1, mark);
        t.FillRect(4 + 23 * k, 14, 1, 4, mark);
    }
}

void PaintPotion(Canvas& t, int kind) {
    static const uint32_t kLiquid[3] = {0xFF5C8A, 0xF08A3C, 0xFFE45C};
    Color liquid = Color::Hex(kLiquid[kind]);
    Color glass = Color{210, 235, 245, 120};
    Canvas p(32, 32);
    if (kind == 2) p.FillCircleSmooth(16, 20, 14, liquid.WithAlpha(70));  // the light potion glows
    p.FillRect(13, 5, 6, 8, glass);
    p.FillCircle(16, 20, 9.5, glass);
    // Liquid in the lower part of the bulb.
    for (int y = 15; y < 31; ++y)
        for (int x = 6; x < 27; ++x) {
            double dx = x + 0.5 - 16, dy = y + 0.5 - 20;
            if (dx * dx + dy * dy <= 8.5 * 8.5)
                p.Set(x, y, y < 17 ? Mix(liquid, Color::Hex(0xFFFFFF), 0.4) : liquid);
        }
    p.FillRect(12, 2, 8, 4, Color::Hex(0x9A6A3A));  // cork
    p.FillRect(12, 2, 8, 1, Color::Hex(0xC89A62));
    p.Outline(kInk);
    t.Blit(p, 0, 0);
    t.FillRect(10, 17, 2, 4, Color{255, 255, 255, 200});  // glass shine
    t.Set(14, 7, Color{255, 255, 255, 200});
    t.Set(14, 8, Color{255, 255, 255, 200});
    Color mark = Color::Hex(0xFFFFFF);
    switch (kind) {
        case 0:
            DrawPixelTextCentred(t, 16, 20, "1UP", mark);
            break;
        case 1:
            Arrow(t, 12, 23, 3, mark, 3);
            Arrow(t, 20, 23, 1, mark, 3);
            t.FillRect(13, 22, 6, 2, mark);
            break;
        default:
            t.FillRect(15, 19, 2, 8, mark);
            t.FillRect(12, 22, 8, 2, mark);
            t.Set(13, 20, mark);
            t.Set(18, 20, mark);
            t.Set(13, 25, mark);
            t.Set(18, 25, mark);
            break;
    }
}

void PaintDarkness(Canvas& t, bool complete) {
    t.FillRect(1, 1, 30, 30, complete ? Color::Hex(0x050508) : Color::Hex(0x1E1638));
    t.FrameRect(1, 1, 30, 30, Color::Hex(0x6A5AA0));
    // A crescent moon.
    Canvas moon(32, 32);
    moon.FillCircle(15, 15, 9, Color::Hex(0xE8E0A0));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = x + 0.5 - 20, dy = y + 0.5 - 11;
            if (dx * dx + dy * dy < 8 * 8) moon.Set(x, y, Color{0, 0, 0, 0});
        }
    if (complete) moon.FadeAlpha(0.45);
    t.Blit(moon, 0, 0);
    if (complete) {
        DrawPixelTextCentred(t, 16, 24, "ALL", Color::Hex(0xB0A0E0));
    } else {
        t.Set(24, 22, Color::Hex(0xFFFFFF));
        t.Set(21, 26, Color::Hex(0xC8C0FF));
        t.Set(7, 25, Color::Hex(0xC8C0FF));
    }
}

void PaintHiddenItem(Canvas& t, int item) {
    Canvas p(32, 32);
    switch (item) {
        case 0: {  // semiconductor pudding: custard with caramel, a chip on top
            p.FillRect(7, 14, 18, 14, Color::Hex(0xF6D77A));
            p.FillRect(6, 26, 20, 3, Color::Hex(0xE9C25A));
            p.FillRect(8, 11, 16, 4, Color::Hex(0x8A4A1A));
            p.FillRect(9, 10, 14, 1, Color::Hex(0xA8602A));
            p.FillRect(12, 6, 8, 5, Color::Hex(0x2E3440));
            for (int i = 0; i < 3; ++i) {
                p.Set(13 + 3 * i, 5, Color::Hex(0xC0C8D0));
                p.Set(13 + 3 * i, 11, Color::Hex(0xC0C8D0));
            }
            p.FillRect(14, 8, 4, 1, Color::Hex(0x60E0A0));
            p.FillRect(9, 16, 2, 8, Color::Hex(0xFFF0B8));
            break;
        }
        case 1: {  // polycarbonate castella: a clear-edged sponge cake slice
            p.FillRect(5, 10, 22, 18, Color{200, 230, 255, 110});
            p.FillRect(7, 14, 18, 12, Color::Hex(0xF4D060));
            p.FillRect(7, 11, 18, 3, Color::Hex(0x8A4E20));
            p.FillRect(7, 25, 18, 1, Color::Hex(0xC89A3A));
            for (int i = 0; i < 6; ++i) p.Set(9 + 3 * i, 18 + (i % 2) * 3, Color::Hex(0xD8B048));
            p.FillRect(6, 11, 1, 15, Color{255, 255, 255, 180});
            break;
        }
        case 2: {  // Mobius dried squid: a twisted ribbon loop
            for (int i = 0; i < 180; ++i) {
                double a = i * 3.14159265 * 2 / 180;
                double x = 16 + 10 * std::cos(a), y = 17 + 6 * std::sin(a);
                double width = 1.5 + 1.5 * std::abs(std::cos(a / 2));
                p.FillCircle(x, y - 0, width, i % 30 < 15 ? Color::Hex(0xE8C08A) : Color::Hex(0xD49A5E));
            }
            p.FillCircle(6, 12, 2, Color::Hex(0xD49A5E));
            p.FillCircle(26, 12, 2, Color::Hex(0xD49A5E));
            break;
        }
        case 3: {  // superconducting eraser: floating over its cold plate
            p.FillEllipse(16, 26, 11, 3, Color::Hex(0x6FD0FF).WithAlpha(160));
            p.FillRect(7, 10, 18, 10, Color::Hex(0xF4F4F0));
            p.FillRect(7, 10, 8, 10, Color::Hex(0x3A78D8));
            p.FillRect(7, 10, 18, 1, Color::Hex(0xFFFFFF));
            p.FillRect(7, 19, 18, 1, Color::Hex(0xB8B8B0));
            for (int i = 0; i < 3; ++i) p.Set(10 + 6 * i, 23, Color::Hex(0xB0F0FF));
            break;
        }
        case 4: {  // DNA key holder: a double helix on a ring
            p.FillCircle(16, 5, 3, Color::Hex(0xC0C8D0));
            p.FillCircle(16, 5, 1.5, Color{0, 0, 0, 0});
            for (int y = 8; y < 30; ++y) {
                double a = (y - 8) * 0.55;
                int x1 = static_cast<int>(std::lround(16 + 6 * std::sin(a)));
                int x2 = static_cast<int>(std::lround(16 - 6 * std::sin(a)));
                if (y % 3 == 0) p.Line(std::min(x1, x2), y, std::max(x1, x2), y, Color::Hex(0xB0B8C0));
                p.FillRect(x1, y, 2, 1, Color::Hex(0xFF5C8A));
                p.FillRect(x2, y, 2, 1, Color::Hex(0x4CA8FF));
            }
            break;
        }
        default: {  // constant-temperature chocolate with its thermometer
            p.FillRect(5, 9, 17, 20, Color::Hex(0x6A3A1C));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 2; ++x) {
                    p.FillRect(7 + 8 * x, 11 + 6 * y, 6, 4, Color::Hex(0x84502A));
                    p.FillRect(7 + 8 * x, 11 + 6 * y, 6, 1, Color::Hex(0xA06838));
                }
            p.FillRect(24, 5, 3, 20, Color::Hex(0xF0F0F0));
            p.FillCircle(25.5, 26, 3, Color::Hex(0xE04040));
            p.FillRect(25, 14, 1, 11, Color::Hex(0xE04040));
            break;
        }
    }
    p.Outline(kInk);
    // A sparkle: this is a find.
    Color star = Color::Hex(0xFFFFFF);
    p.Set(27, 3, star);
    p.Set(26, 4, star);
    p.Set(28, 4, star);
    p.Set(27, 5, star);
    p.Set(27, 4, Color::Hex(0xFFF0A0));
    t.Blit(p, 0, 0);
}

Canvas PaintNormalModeSign() {
    // A tall, soft slime: the normal mode. Rows below 83 are cut off by the screen's bottom edge. The
    // top rows stay empty: the clear screen's "メニューへ" runs across them, over the dark gauge.
    Canvas sign(32, 96);
    sign.FillRect(1, 14, 30, 67, Color::Hex(0x1F3A40));
    sign.FrameRect(1, 14, 30, 67, Color::Hex(0x4FD6A8));
    DrawPixelTextCentred(sign, 16, 17, "SOFT", Color::Hex(0xB8FFE6));
    Canvas slime(32, 32);
    PaintSlime(slime, SlimeKind::kNormal, kFaceDown, -0.6, 0);
    sign.Blit(slime.Scaled(28, 48), 2, 24);
    DrawPixelTextCentred(sign, 16, 74, "MODE", Color::Hex(0x86EDC6));
    return sign;
}

Canvas PaintHardModeSign() {
    Canvas sign(32, 64);
    sign.FillRect(1, 1, 30, 48, Color::Hex(0x3A2E20));
    sign.FrameRect(1, 1, 30, 48, Color::Hex(0xF0B040));
    DrawPixelTextCentred(sign, 16, 4, "HARD", Color::Hex(0xFFE0A0));
    Canvas block(32, 32);
    PaintBlock(block, SlimeKind::kNormal, 3);
    sign.Blit(block.Scaled(26, 26), 3, 12);
    DrawPixelTextCentred(sign, 16, 41, "MODE", Color::Hex(0xF0C070));
    return sign;
}
