/*
 * Paints the stage select's pictures: the 2000 x 1100 campus map, the full-screen frame, the help
 * panel, the line windows, the panel rows and the sheet of stage numbers. kNodes holds the centre
 * of each of the eight areas. The map's roads, tree exclusion and sign positions all read it,
 * while the gate road and the building calls repeat the same coordinates as literals. Every random
 * choice comes from a Prng with a fixed seed or from SmoothNoise, so the output repeats from run
 * to run.
 */
#include "select_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "prng.h"
#include "screens.h"
#include "text_art.h"

namespace {

struct Node {
    int x, y;
};
// Node centres on the map, area 0 to 7.
constexpr Node kNodes[8] = {{975, 419},  {749, 537},  {341, 629},  {707, 805},
                            {1181, 918}, {1601, 899}, {1427, 525}, {1122, 641}};

const Color kInk = Color::Hex(0x141A22);

void Building(Canvas& c, int cx, int cy, int w, int h, const Color& roof, const Color& wall, int seed) {
    // Places the building above its point. For example, the entrance at cy 419 with h 90 starts at
    // row 299, and its outline ends at row 406, 13 rows above cy. The shadow is drawn first, 8
    // pixels down and to the right. Each building seeds its own Prng, so its lit windows do not
    // depend on what was drawn before it.
    int x = cx - w / 2, y = cy - h - 30;
    c.FillRect(x + 8, y + 8, w, h + 20, Color{0, 0, 0, 70});  // shadow
    c.FillRect(x, y + 18, w, h, wall);
    c.FillRect(x, y, w, 20, roof);
    c.FillRect(x, y, w, 3, Mix(roof, Color::Hex(0xFFFFFF), 0.35));
    c.FrameRect(x, y, w, h + 18, kInk);
    Prng rng(seed);
    for (int wy = y + 28; wy < y + h + 8; wy += 18)
        for (int wx = x + 10; wx < x + w - 14; wx += 20)
            c.FillRect(wx, wy, 10, 9, rng.Unit() < 0.7 ? Color::Hex(0xA8D8F0) : Color::Hex(0x5A7890));
}

}  // namespace

Canvas PaintSelectMap() {
    const int w = 2000, h = 1100;
    Canvas c(w, h);
    // Lawns with a soft mottling.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two noise scales are mixed: wide patches weighted 0.7 and fine ones 0.3. The result
            // n stays in [0, 1) and picks the blend between the two lawn colours.
            double n = SmoothNoise(x / 40.0, y / 40.0, 3) * 0.7 + SmoothNoise(x / 9.0, y / 9.0, 4) * 0.3;
            Color g = Mix(Color::Hex(0x5E9A4E), Color::Hex(0x78B060), n);
            c.Set(x, y, g);
        }
    // A perimeter wall and the main gate road from the top.
    c.FillRect(40, 40, w - 80, 10, Color::Hex(0x8A8A80));
    c.FillRect(40, h - 50, w - 80, 10, Color::Hex(0x8A8A80));
    c.FillRect(40, 40, 10, h - 80, Color::Hex(0x8A8A80));
    c.FillRect(w - 50, 40, 10, h - 80, Color::Hex(0x8A8A80));
    // Roads between consecutive nodes (the game draws its yellow routes on top).
    for (int i = 0; i < 7; ++i)
        c.LineSmooth(kNodes[i].x, kNodes[i].y, kNodes[i + 1].x, kNodes[i + 1].y, 34, Color::Hex(0xB8B2A0));
    // The wide darker pass for every segment and the gate road comes first, and the narrower
    // lighter pass follows. Each road therefore keeps a 4-pixel dark edge on both sides, and no
    // wide stroke covers a narrow one where roads meet.
    c.LineSmooth(975, 40, 975, 419, 44, Color::Hex(0xB8B2A0));
    for (int i = 0; i < 7; ++i)
        c.LineSmooth(kNodes[i].x, kNodes[i].y, kNodes[i + 1].x, kNodes[i + 1].y, 26, Color::Hex(0xD2CCB8));
    c.LineSmooth(975, 40, 975, 419, 36, Color::Hex(0xD2CCB8));
    // Trees scattered away from the roads and buildings.
    Prng rng(21);
    for (int i = 0; i < 420; ++i) {
        // Trees are 420 candidate points inside the 60-pixel inset. A point is dropped if it lies
        // inside a 300 x 340 box round any node, within 40 of a road between nodes, or within 45
        // of the gate road. A dropped point has used its two Below draws but not the Range draw,
        // so the rest of the sequence depends on which points are dropped.
        int x = 60 + rng.Below(w - 120), y = 60 + rng.Below(h - 120);
        bool nearNode = false;
        for (const Node& n : kNodes)
            if (std::abs(x - n.x) < 150 && std::abs(y - n.y) < 170) nearNode = true;
        // Nor on the roads.
        auto segmentDistance = [&](double ax, double ay, double bx, double by) {
            double vx = bx - ax, vy = by - ay;
            // Projects the tree point onto the segment and clamps the position t to [0, 1]. The
            // result is the distance to the nearest point of the segment itself, end points
            // included.
            double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
            return std::hypot(x - (ax + vx * t), y - (ay + vy * t));
        };
        for (int k = 0; k < 7; ++k)
            if (segmentDistance(kNodes[k].x, kNodes[k].y, kNodes[k + 1].x, kNodes[k + 1].y) < 40)
                nearNode = true;
        if (segmentDistance(975, 40, 975, 419) < 45) nearNode = true;
        if (nearNode) continue;
        double r = rng.Range(10, 18);
        c.FillCircle(x + 4, y + 5, r, Color{0, 0, 0, 60});
        c.FillCircle(x, y, r, Color::Hex(0x2E6A34));
        c.FillCircle(x - r * 0.3, y - r * 0.3, r * 0.6, Color::Hex(0x4A8A44));
    }
    // The buildings of the eight areas, each in front of its node.
    Building(c, 975, 419, 220, 90, Color::Hex(0x6080B0), Color::Hex(0xD8DCE4), 1);   // entrance
    Building(c, 749, 537, 200, 80, Color::Hex(0x808890), Color::Hex(0xB0B4B8), 2);   // mechanics
    Building(c, 341, 629, 260, 120, Color::Hex(0x4868A0), Color::Hex(0xC8D0DC), 3);  // science
    Building(c, 707, 805, 200, 80, Color::Hex(0x50A890), Color::Hex(0xF0F4F4), 4);   // bio-medical
    // The accelerator ring of the physics area.
    c.FillCircleSmooth(1181, 870, 120, Color::Hex(0x8090A8));
    c.FillCircleSmooth(1181, 870, 100, Color::Hex(0x6EA85C));
    Building(c, 1181, 918, 160, 60, Color::Hex(0x7050A0), Color::Hex(0xD0C8E0), 5);
    // Warehouses of the storage.
    for (int k = -1; k <= 1; ++k)
        Building(c, 1601 + k * 110, 899 - std::abs(k) * 20, 100, 60, Color::Hex(0xA06A3A),
                 Color::Hex(0xC8B090), 6 + k);
    // The greenhouse of the genetics area.
    c.FillRect(1427 - 110, 525 - 130, 220, 100, Color::Hex(0xA8E0C8).WithAlpha(220));
    for (int gx = 1427 - 110; gx <= 1427 + 110; gx += 22)
        c.FillRect(gx, 525 - 130, 2, 100, Color::Hex(0x3A6A5A));
    c.FrameRect(1427 - 110, 525 - 130, 220, 100, kInk);
    // The deepest part: a hatch in a walled yard.
    c.FillRect(1122 - 70, 641 - 110, 140, 90, Color::Hex(0x4A4A52));
    c.FrameRect(1122 - 70, 641 - 110, 140, 90, kInk);
    c.FillCircleSmooth(1122, 641 - 65, 28, Color::Hex(0x1A1A20));
    c.FillCircleSmooth(1122, 641 - 65, 20, Color::Hex(0x60202A));
    // Area names on signs near the buildings.
    static const char* kNames[8] = {"第一区画", "第二区画", "第三区画", "第四区画",
                                    "第五区画", "第六区画", "第七区画", "最深部"};
    for (int i = 0; i < 8; ++i) {
        Canvas label = RenderTextMask(kNames[i], kLabelFace, 22);
        // Each sign is centred on its node's x, with its text starting 22 rows below the node
        // centre and the plate padded 6 pixels left and right.
        int lx = kNodes[i].x - label.width() / 2, ly = kNodes[i].y + 22;
        PaintBevelBox(c, lx - 6, ly - 2, label.width() + 12, label.height() + 2,
                      Color::Hex(0x2A3446).WithAlpha(220), Color::Hex(0x6C7F9E), Color::Hex(0x0B0F15));
        c.Blit(label, lx, ly - 1);
    }
    return c;
}

Canvas PaintSelectFrame() {
    Canvas c(800, 600);
    const Color rim = Color::Hex(0x1E2838), light = Color::Hex(0x5D6C84), accent = Color::Hex(0x3FC9A0);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // d is the distance to the nearest canvas edge. Rings 0 and 9 take kInk, ring 2 the
            // light colour and the rest of rings 0 to 9 the rim colour. Ring 10 gets a translucent
            // accent, and everything farther in is left untouched.
            int d = std::min({x, y, 799 - x, 599 - y});
            if (d < 10)
                c.Set(x, y, d == 0 ? kInk : d == 9 ? kInk : d == 2 ? light : rim);
            else if (d == 10)
                c.Set(x, y, accent.WithAlpha(200));
        }
    // The title plate at the top left.
    PaintBevelBox(c, 14, 10, 250, 40, rim, light, kInk);
    c.FillRect(16, 48, 246, 2, accent);
    Canvas title = RenderTextMask("ステージセレクト", kLabelFace, 26);
    c.Blit(Dilated(title, 1, kInk), 28, 15);
    c.Blit(RenderTextGradient("ステージセレクト", kLabelFace, 26, Color::Hex(0xFFFFFF), Color::Hex(0xA8F8DC)),
           29, 16);
    return c;
}

Canvas PaintSelectHelpPanel() {
    Canvas c(310, 350);
    PaintBevelBox(c, 0, 0, 310, 350, Color::Hex(0x3A2A1C), Color::Hex(0x8A6A4A), Color::Hex(0x1A120A));
    for (int y = 4; y < 346; ++y)
        for (int x = 4; x < 306; ++x) {
            double grain = (HashNoise(x, y, 8) - 0.5) * 6;
            Color p = Color::Hex(0xF6EEDA);
            c.Set(x, y, Color{p.r + grain, p.g + grain, p.b + grain, 245});
        }
    // Sixteen rule lines, 20 apart, from row 35 to row 335.
    for (int r = 0; r < 16; ++r) c.FillRect(8, 15 + 20 * r + 20, 294, 1, Color::Hex(0xE6D8B8));
    c.FrameRect(4, 4, 302, 342, Color::Hex(0xC8A878));
    return c;
}

Canvas PaintSelectWindow(int kind) {
    // Kind 2 is narrower, 160 against 192. Kinds other than 1 and 2, such as 4, share the third
    // fill and edge colours. The 2 x 2 corner blocks are skipped in the fill, and the frames are
    // drawn over it afterwards.
    int w = kind == 2 ? 160 : 192;
    Canvas c(w, 32);
    Color fill = kind == 1 ? Color::Hex(0xFFF4D8) : kind == 2 ? Color::Hex(0xE8F4FF) : Color::Hex(0xEFEFEF);
    Color edge = kind == 1 ? Color::Hex(0xC89040) : kind == 2 ? Color::Hex(0x5A88C0) : Color::Hex(0x909090);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < w; ++x) {
            bool corner = (x < 2 || x >= w - 2) && (y < 2 || y >= 30);
            if (corner) continue;
            Color p = Mix(fill, fill.Scaled(0.9), y / 32.0);
            c.Set(x, y, p);
        }
    c.FrameRect(0, 0, w, 32, edge);
    c.FrameRect(1, 1, w - 2, 30, Color{255, 255, 255, 140});
    c.FillRect(2, 29, w - 4, 1, edge.WithAlpha(120));
    return c;
}

Canvas PaintSelectPanelRows() {
    Canvas c(192, 96);
    for (int row = 0; row < 3; ++row) {
        Color fill = row == 2 ? Color::Hex(0xFFF0E0) : Color::Hex(0xF4F8EC);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 192; ++x) c.Set(x, row * 32 + y, Mix(fill, fill.Scaled(0.92), y / 32.0));
        c.FrameRect(0, row * 32, 192, 32, Color::Hex(0x6A9A5A));
        c.FrameRect(1, row * 32 + 1, 190, 30, Color{255, 255, 255, 150});
    }
    return c;
}

Canvas PaintStageNumbers() {
    Canvas c(165, 99);
    // Cell n goes to column n % 5 and row n / 5. For example, n 7, labelled 8, lands at (66, 33).
    for (int n = 0; n < 15; ++n) {
        Canvas cell(33, 33);
        cell.FillCircleSmooth(16.5, 16.5, 15.5, kInk);
        cell.FillCircleSmooth(16.5, 16.5, 14, Color::Hex(0xF0B030));
        cell.FillCircleSmooth(16.5, 15.5, 11.5, Color::Hex(0xFFD860));
        std::string label = std::to_string(n + 1);
        Canvas digits = RenderTextMask(label, "DejaVu Sans", 18);
        // Bold is faked by stamping the digit mask twice, one pixel apart, into a canvas one pixel
        // wider. The ink pass keeps that alpha but gives every covered pixel the same colour, and
        // the result is centred on (17, 17).
        Canvas bold(digits.width() + 1, digits.height());
        bold.Blit(digits, 0, 0);
        bold.Blit(digits, 1, 0);
        Canvas ink(bold.width(), bold.height());
        for (int y = 0; y < bold.height(); ++y)
            for (int x = 0; x < bold.width(); ++x)
                if (bold.Alpha(x, y) > 0) ink.Set(x, y, Color::Hex(0x3A2000).WithAlpha(bold.Alpha(x, y)));
        cell.Blit(ink, 17 - ink.width() / 2, 17 - ink.height() / 2);
        c.CopyRect(cell, 0, 0, 33, 33, (n % 5) * 33, (n / 5) * 33);
    }
    return c;
}
