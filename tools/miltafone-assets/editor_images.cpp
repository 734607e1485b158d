/*
 * Paints the level editor's pictures. The 1024 x 600 background carries the empty map grid, the
 * toolbar, idle tabs, palette slots and a status panel. Small sheets hold the pressed looks of the
 * plus/minus, pen/eraser, tab and action buttons. There is also a 512 x 512 sheet of 32 x 32 icons
 * and a transparent overlay of palette labels for each tab. The helpers in the anonymous namespace
 * draw one control at an origin, so one routine paints both the idle look on the background and
 * the pressed look on a sheet. Each function builds and returns a new Canvas without shared state.
 */
#include "editor_images.h"

#include <cmath>
#include <functional>
#include <string>

#include "pixel_font.h"
#include "screens.h"
#include "text_art.h"

namespace {

const Color kInk = Color::Hex(0x0E131B);
const Color kPanel = Color::Hex(0x222B38);
const Color kPanelLight = Color::Hex(0x4A5870);
const Color kText = Color::Hex(0xE8EEF6);
const Color kAccent = Color::Hex(0x3FC9A0);
// Indexed by Tab's k. PaintEditorTabs stacks the tabs in this order.
static const char* const kTabNames[4] = {"地形", "オブジェクト", "リンク", "敵設定"};

// pressed swaps the light and dark edge colours and uses the green fill. The ink frame lies one
// pixel outside the box, so a button covers x - 1 through x + w.
void Button(Canvas& c, int x, int y, int w, int h, bool pressed) {
    Color top = pressed ? Color::Hex(0x1A222E) : Color::Hex(0x5A6A84);
    Color bottom = pressed ? Color::Hex(0x6A7A94) : Color::Hex(0x141A24);
    Color fill = pressed ? Color::Hex(0x2E8A6E) : Color::Hex(0x3A475C);
    PaintBevelBox(c, x, y, w, h, fill, top, bottom);
    c.FrameRect(x - 1, y - 1, w + 2, h + 2, kInk);
}

// A 17-pixel bar starting 9 in, 5 pixels thick starting 15 in, centres at 17.5, the middle of a
// 35-pixel button.
void Minus(Canvas& c, int x, int y, const Color& ink) { c.FillRect(x + 9, y + 15, 17, 5, ink); }
void Plus(Canvas& c, int x, int y, const Color& ink) {
    c.FillRect(x + 9, y + 15, 17, 5, ink);
    c.FillRect(x + 15, y + 9, 5, 17, ink);
}

// The band shares the body's lower-left edge, (6,22) to (17,31), and is drawn second, so it covers
// that end of the body.
void EraserIcon(Canvas& c, int x, int y, bool active) {
    Color body = active ? Color::Hex(0xF4F4F0) : Color::Hex(0x9098A4);
    Color band = active ? Color::Hex(0x3A78D8) : Color::Hex(0x56606E);
    double pts[8] = {x + 6.0, y + 22.0, x + 18.0, y + 8.0, x + 29.0, y + 17.0, x + 17.0, y + 31.0};
    c.FillPolygonSmooth(pts, 4, body);
    double bandPts[8] = {x + 6.0, y + 22.0, x + 12.0, y + 15.0, x + 23.0, y + 24.0, x + 17.0, y + 31.0};
    c.FillPolygonSmooth(bandPts, 4, band);
}

// The shaft runs from the lower left to the upper right. A short red cap sits at the upper end,
// and the triangular tip at the lower left.
void PenIcon(Canvas& c, int x, int y, bool active) {
    Color body = active ? Color::Hex(0xF0C030) : Color::Hex(0x8A8A70);
    c.LineSmooth(x + 9, y + 26, x + 27, y + 8, 6, body);
    c.LineSmooth(x + 24, y + 11, x + 28, y + 7, 6, active ? Color::Hex(0xE05050) : Color::Hex(0x705050));
    double tip[6] = {x + 5.0, y + 30.0, x + 7.0, y + 23.0, x + 12.0, y + 28.0};
    c.FillPolygonSmooth(tip, 3, active ? Color::Hex(0x303030) : Color::Hex(0x505050));
}

// Top corners are rounded with radius 10. In the first 10 rows, a corner pixel is skipped when it
// lies outside a circle centred 10 pixels in. Pixel (0,0) gives 10² + 10² = 200 > 100 and is
// skipped, while (7,5) gives 9 + 25 and is kept. Set overwrites, so skipped corners show what lies
// beneath.
void Tab(Canvas& c, int x, int y, int k, bool active) {
    Color fill = active ? Color::Hex(0x2E8A6E) : Color::Hex(0x2C3646);
    Color top = active ? Color::Hex(0x8FE8C8) : Color::Hex(0x4A5870);
    for (int j = 0; j < 61; ++j)
        for (int i = 0; i < 122; ++i) {
            int r = 10;
            if (j < r) {
                int dx = i < r ? r - i : (i >= 122 - r ? i - (121 - r) : 0);
                if (dx > 0 && dx * dx + (r - j) * (r - j) > r * r) continue;
            }
            // Darkens toward 75% of the fill down the 61 rows. The top two rows are then replaced
            // by the highlight.
            Color p = Mix(fill, fill.Scaled(0.75), j / 61.0);
            if (j <= 1) p = top;
            c.Set(x + i, y + j, p);
        }
    c.FillRect(x, y + 2, 1, 59, top);
    c.FillRect(x + 121, y + 2, 1, 59, kInk);
    DrawTextCentred(c, x + 61, y + 20, kTabNames[k], kLabelFace, 18,
                    active ? Color::Hex(0xFFFFFF) : Color::Hex(0xA0ACBC));
}

// A badge with a short label in the 3 x 5 font at double size, after a small pictogram of its kind.
enum class Mark { kNone, kSwitch, kWarp, kText };

// The fill is blended at alpha 225, so the cell beneath shows faintly. A mark takes the first 7
// pixels. The label is centred in the remaining width, and at size 2 the 5-row font is 10 pixels
// tall, hence (h - 10) / 2.
void Badge(Canvas& c, int x, int y, int w, int h, const std::string& label, const Color& fill,
           Mark mark = Mark::kNone) {
    c.FillRect(x, y, w, h, fill.WithAlpha(225));
    c.FrameRect(x, y, w, h, kInk);
    Color white = Color::Hex(0xFFFFFF);
    int markWidth = 0;
    int my = y + h / 2;
    switch (mark) {
        case Mark::kSwitch:  // a round button
            c.FillCircle(x + 4.5, my, 2.6, white);
            markWidth = 7;
            break;
        case Mark::kWarp:  // a ring
            c.FillCircle(x + 4.5, my, 3, white);
            // The smaller disc in the badge's own fill punches out the middle, leaving a ring.
            c.FillCircle(x + 4.5, my, 1.5, fill);
            markWidth = 7;
            break;
        case Mark::kText:  // lines of a page
            c.FillRect(x + 2, my - 3, 5, 1, white);
            c.FillRect(x + 2, my - 1, 5, 1, white);
            c.FillRect(x + 2, my + 1, 4, 1, white);
            markWidth = 7;
            break;
        case Mark::kNone:
            break;
    }
    int tw = PixelTextWidth(label, 2);
    int left = x + markWidth;
    DrawPixelText(c, left + (w - markWidth - tw) / 2, y + (h - 10) / 2, label, white, 2);
}

// The arrow is drawn pointing up and outlined, then turned a quarter clockwise dir times by n(31 -
// y, x) = a(x, y). The tip at (16,2) lands on the right-hand middle at (29,16).
void DirectionArrow(Canvas& c, int dir) {
    // dir 0 up, 1 right, 2 down, 3 left
    Canvas a(32, 32);
    a.FillRect(13, 10, 6, 18, Color::Hex(0xFFE070));
    for (int i = 0; i < 9; ++i) a.FillRect(16 - i, 2 + i, 2 * i, 1, Color::Hex(0xFFE070));
    a.Outline(kInk);
    for (int t = 0; t < dir; ++t) {
        Canvas n(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) n.Set(31 - y, x, a.Get(x, y));
        a = n;
    }
    c.Blit(a, 0, 0);
}

// A corner turn: a bent path joining the middles of two edges, arrowheads pointing out of both.
void CornerTurn(Canvas& c, int command) {
    // command 4 joins right and bottom, 5 left and bottom, 6 left and top, 7 right and top
    bool right = command == 4 || command == 7;
    // right holds for commands 4 and 7, bottom for 4 and 5. Command 6 is therefore left and top.
    bool bottom = command == 4 || command == 5;
    Color fill = Color::Hex(0xFFB040);
    Canvas a(32, 32);
    // The arm ends stop 3 pixels from their edges, and the arrowheads fill the rest.
    double ex = right ? 29 : 3, ey = bottom ? 29 : 3;
    a.LineSmooth(ex, 16, 16, 16, 5, fill);
    a.LineSmooth(16, 16, 16, ey, 5, fill);
    a.FillCircleSmooth(16, 16, 2.5, fill);
    // Step i puts a bar 2i + 2 long, centred on row or column 16, at i pixels from the edge. The
    // heads are narrowest at the edge and widest inward, so they point outward.
    for (int i = 0; i < 5; ++i) {
        int xTip = right ? 31 - i : i;  // arrowhead toward the side edge
        a.FillRect(xTip, 16 - i - 1, 1, 2 * i + 2, fill);
        int yTip = bottom ? 31 - i : i;  // arrowhead toward the top or bottom edge
        a.FillRect(16 - i - 1, yTip, 2 * i + 2, 1, fill);
    }
    a.Outline(kInk);
    c.Blit(a, 0, 0);
}

}  // namespace

// Builds the idle editor screen that the pressed sheets and overlays are drawn over.
Canvas PaintEditorBackground() {
    Canvas c(1024, 600);
    PaintMetalBackdrop(c, 0, 0, 1024, 600, 12);
    // The map area: a grid so that empty cells are visible.
    for (int y = 88; y < 600; ++y)
        for (int x = 0; x < 512; ++x) {
            // Cells are 32 pixels from y = 88. Pixel (40, 130) is in cell (1,1), whose even sum
            // gives the 0x181F29 shade.
            bool line = (x % 32 == 0) || ((y - 88) % 32 == 0);
            bool check = ((x / 32) + ((y - 88) / 32)) % 2;
            c.Set(x, y, line ? Color::Hex(0x2C3646) : check ? Color::Hex(0x141A22) : Color::Hex(0x181F29));
        }
    // Ink bars divide the map from the toolbar and from the right-hand panel.
    c.FillRect(512, 84, 4, 516, kInk);
    c.FillRect(0, 84, 516, 4, kInk);
    // Toolbar: stage and floor selectors, tools.
    DrawText(c, 25, 4, "ステージ", kLabelFace, 15, kText);
    DrawText(c, 200, 4, "フロア", kLabelFace, 15, kText);
    DrawText(c, 410, 4, "ツール", kLabelFace, 15, kText);
    // Stage minus and plus buttons sit at 25 and 130, floor buttons at 200 and 305, with the
    // number boxes between them.
    for (int x : {25, 130, 200, 305}) Button(c, x, 25, 35, 35, false);
    Minus(c, 25, 25, kText);
    Plus(c, 130, 25, kText);
    Minus(c, 200, 25, kText);
    Plus(c, 305, 25, kText);
    // The number boxes stand where the editor draws the numbers, whose digits sit lower than the
    // buttons beside them.
    for (int x : {64, 239}) {
        c.FillRect(x, 33, 62, 39, Color::Hex(0x0E131B));
        c.FrameRect(x, 33, 62, 39, kPanelLight);
    }
    Button(c, 410, 25, 35, 35, false);
    Button(c, 460, 25, 35, 35, false);
    EraserIcon(c, 410, 25, false);
    PenIcon(c, 460, 25, false);
    // Tabs and the palette.
    for (int k = 0; k < 4; ++k) Tab(c, 520 + 125 * k, 27, k, false);
    PaintBevelBox(c, 520, 86, 498, 374, kPanel, kPanelLight, kInk);
    // A 9 x 12 grid of 36-pixel slots on a 40-pixel pitch. PaintEditorTabOverlay places its labels
    // with the same formula.
    for (int r = 0; r < 9; ++r)
        for (int col = 0; col < 12; ++col) {
            int x = 530 + 40 * col, y = 95 + 40 * r;
            c.FillRect(x, y, 36, 36, Color::Hex(0x161C26));
            c.FrameRect(x - 1, y - 1, 38, 38, Color::Hex(0x323E50));
        }
    // Status area: cursor, brush, layer toggles, the two action buttons.
    PaintBevelBox(c, 520, 466, 498, 130, kPanel, kPanelLight, kInk);
    c.FillRect(672, 508, 36, 36, Color::Hex(0x161C26));
    c.FrameRect(671, 507, 38, 38, Color::Hex(0x3A475C));
    static const char* kLayers[4] = {"地形", "オブジェクト", "リンク・テキスト", "敵設定"};
    DrawText(c, 770, 486, "表示", kLabelFace, 14, Color::Hex(0xA0ACBC));
    for (int i = 0; i < 4; ++i) {
        int y = 510 + 20 * i;
        c.FillRect(770, y, 11, 11, Color::Hex(0x0E131B));
        c.FrameRect(770, y, 11, 11, Color::Hex(0x8A96A8));
        DrawText(c, 786, y - 3, kLayers[i], kLabelFace, 14, kText);
    }
    // Same size as PaintEditorProcButtons' buttons. The labels are centred on x = 950, the middle
    // of the 100-wide buttons.
    Button(c, 900, 500, 100, 33, false);
    Button(c, 900, 550, 100, 33, false);
    DrawTextCentred(c, 950, 506, "テスト", kLabelFace, 18, kText);
    DrawTextCentred(c, 950, 556, "書き出し", kLabelFace, 18, kText);
    return c;
}

Canvas PaintEditorPlusMinus() {
    Canvas c(70, 35);
    Button(c, 0, 0, 35, 35, true);
    Button(c, 35, 0, 35, 35, true);
    // The signs start one pixel right of and below the button origin, where the idle toolbar draws
    // them at the origin.
    Minus(c, 1, 1, Color::Hex(0xFFFFFF));
    Plus(c, 36, 1, Color::Hex(0xFFFFFF));
    return c;
}

Canvas PaintEditorTabs() {
    Canvas c(122, 244);
    for (int k = 0; k < 4; ++k) Tab(c, 0, 61 * k, k, true);
    return c;
}

Canvas PaintEditorProcButtons() {
    Canvas c(100, 66);
    Button(c, 0, 0, 100, 33, true);
    Button(c, 0, 33, 100, 33, true);
    DrawTextCentred(c, 51, 7, "テスト", kLabelFace, 18, Color::Hex(0xFFFFFF));
    DrawTextCentred(c, 51, 40, "書き出し", kLabelFace, 18, Color::Hex(0xFFFFFF));
    return c;
}

Canvas PaintEditorPen() {
    Canvas c(70, 35);
    Button(c, 0, 0, 35, 35, true);
    Button(c, 35, 0, 35, 35, true);
    EraserIcon(c, 0, 0, true);
    PenIcon(c, 35, 0, true);
    return c;
}

// Each icon is painted into its own 32 x 32 canvas and copied in, so a cell cannot spill into its
// neighbours. Index k lands at column k % 16 and row k / 16, so 180 lands at (128, 352). Badge
// position inside a cell depends on kind: top strip, bottom strip, top-right quarter or top-left
// quarter.
Canvas PaintEditorIcons() {
    Canvas sheet(512, 512);
    auto cell = [&](int index, const std::function<void(Canvas&)>& paint) {
        Canvas icon(32, 32);
        paint(icon);
        sheet.CopyRect(icon, 0, 0, 32, 32, (index % 16) * 32, (index / 16) * 32);
    };
    // Switch links (channels 50..81; the palette offers 50..73) in the top strip.
    for (int k = 0; k < 32; ++k)
        cell(k, [k](Canvas& t) {
            Badge(t, 1, 1, 30, 14, std::to_string(50 + k), Color::Hex(0xE07820), Mark::kSwitch);
        });
    // Warp links: the pair number 10, 12, ... 48, same strip, another colour.
    for (int k = 0; k < 20; ++k)
        cell(32 + k, [k](Canvas& t) {
            Badge(t, 1, 1, 30, 14, std::to_string(10 + 2 * k), Color::Hex(0x8A48D8), Mark::kWarp);
        });
    // Texts 1..24 in the bottom strip.
    for (int k = 1; k <= 24; ++k)
        cell(63 + k, [k](Canvas& t) {
            Badge(t, 1, 17, 30, 14, std::to_string(k), Color::Hex(0x2E9A50), Mark::kText);
        });
    // Speeds 1, 2, 4, 8, 16 in the top right corner.
    for (int speed : {1, 2, 4, 8, 16})
        cell(111 + speed,
             [speed](Canvas& t) { Badge(t, 16, 1, 16, 14, std::to_string(speed), Color::Hex(0x2A70D0)); });
    // Waits 0..184 in the bottom strip.
    for (int k = 0; k < 24; ++k)
        cell(144 + k,
             [k](Canvas& t) { Badge(t, 1, 17, 30, 14, std::to_string(8 * k), Color::Hex(0xB08018)); });
    // Directions: 176 up, 177 right, 178 down, 179 left; corner turns 180..183 for commands 4..7.
    for (int d = 0; d < 4; ++d) cell(176 + d, [d](Canvas& t) { DirectionArrow(t, d); });
    // Indices 180 to 183 take commands 4 to 7 in order.
    for (int k = 0; k < 4; ++k) cell(180 + k, [k](Canvas& t) { CornerTurn(t, 4 + k); });
    // Enemy control links 1..64 in the top left corner (the palette offers 1..24).
    for (int l = 1; l <= 64; ++l)
        cell(191 + l, [l](Canvas& t) { Badge(t, 0, 1, 16, 14, std::to_string(l), Color::Hex(0xC03070)); });
    return sheet;
}

// Each label gets a translucent ink strip 12 pixels wider than the text mask, a 3-pixel accent bar
// and text 8 pixels in. Tab 2 gets link labels, and any other tab value gets the speed, direction,
// wait and enemy labels.
Canvas PaintEditorTabOverlay(int tab) {
    Canvas c(1024, 600);
    auto label = [&](int col, int row, const char* text) {
        int x = 530 + 40 * col, y = 95 + 40 * row;
        // The mask is used only for its width, to size the backing strip.
        Canvas t = RenderTextMask(text, kLabelFace, 18);
        c.FillRect(x, y + 6, t.width() + 12, 24, Color::Hex(0x0E131B).WithAlpha(200));
        c.FillRect(x, y + 6, 3, 24, kAccent);
        c.Blit(RenderTextGradient(text, kLabelFace, 18, kText, kText), x + 8, y + 7);
    };
    if (tab == 2) {
        label(0, 0, "スイッチリンク (チャンネル 50〜73)");
        label(0, 3, "ワープリンク (両端に同じ番号)");
        label(0, 6, "テキスト (数字キーで読込個数)");
    } else {
        label(0, 0, "スピード");
        label(0, 1, "方向・折れ");
        label(0, 2, "ウェイト (フレーム)");
        label(0, 5, "敵・制御リンク");
    }
    return c;
}
