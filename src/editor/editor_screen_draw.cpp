// The editor screen around the map: toolbar, tabs, palette, status texts, toggles and buttons.
#include "editor/edit_tools.h"
#include "editor/editor_host.h"
#include "editor/editor_input.h"
#include "editor/editor_resources.h"
#include "editor/editor_screen.h"
#include "editor/palette.h"
#include "platform/kit.h"
#include "system/system.h"

namespace {

// These must match the constants in editor_screen.cpp, which map the pointer to the same slots and
// tabs that are drawn here.
constexpr int kSlotPitch = 40;
constexpr int kSlotLeft = 530;
constexpr int kSlotTop = 95;
constexpr int kTabLeft = 520;
constexpr int kTabPitch = 125;
// The tooltip appears once the pointer has rested for more than this many frames.
constexpr int kTooltipRestFrames = 60;

unsigned int White() { return PackColor(255, 255, 255); }

bool LeftHeld() { return g_MouseLeft != 0; }

// A button of the toolbar or the action row: its highlight while pointed at, its pressed picture while the
// left button is held over it (also when the press began elsewhere).
void DrawPressableButton(int x1, int y1, int x2, int y2, int pointerBottom, int alpha, int pressedImage) {
    // The pointer area can be deeper than the highlight; the fourth selector passes 80 so that it
    // matches its click area in HandleToolbarClicks.
    if (!PointerIn(x1, y1, x2, pointerBottom)) return;
    DrawHighlightBox(x1, y1, x2, y2, alpha);
    if (LeftHeld()) DrawImageAt(x1, y1, pressedImage, 1);
}

void DrawSelectors() {
    DrawPressableButton(25, 25, 60, 60, 60, 60, g_PlusMinusImage[0]);
    DrawPressableButton(130, 25, 165, 60, 60, 60, g_PlusMinusImage[1]);
    DrawPressableButton(200, 25, 235, 60, 60, 60, g_PlusMinusImage[0]);
    DrawPressableButton(305, 25, 340, 60, 80, 60, g_PlusMinusImage[1]);
    int stageNumber = g_EditStage + 1;
    // Two-digit numbers start 12 pixels further left, so they stay centred over the same spot.
    DrawFormattedText(stageNumber >= 10 ? 73 : 85, 35, White(), g_EditFont35, "%d", stageNumber);
    int floorNumber = g_EditFloor + 1;
    DrawFormattedText(floorNumber >= 10 ? 248 : 260, 35, White(), g_EditFont35, "%d", floorNumber);
}

void DrawToolsAndTabs() {
    // Only the current tool's picture is drawn, and the paste tool shows the pen picture.
    if (g_EditTool == kToolEraser) {
        DrawImageAt(410, 25, g_PenImage[0], 1);
    } else {
        DrawImageAt(460, 25, g_PenImage[1], 1);
    }
    if (PointerIn(410, 25, 445, 60)) DrawHighlightBox(410, 25, 445, 60, 40);
    if (PointerIn(460, 25, 495, 60)) DrawHighlightBox(460, 25, 495, 60, 40);
    if (PointerIn(kTabLeft, 27, 1015, 85)) {
        // The same tab index as the click handling; the highlight is 122 pixels wide (642 - 520),
        // the width of a tab picture.
        int k = (g_MouseX - kTabLeft) / kTabPitch;
        DrawHighlightBox(kTabLeft + kTabPitch * k, 27, 642 + kTabPitch * k, 82, 40);
    }
    // The range check keeps a stray tab value from indexing past g_TabImage.
    if (g_EditTab >= 0 && g_EditTab < kEditTabCount) {
        DrawImageAt(kTabLeft + kTabPitch * g_EditTab, 27, g_TabImage[g_EditTab], 1);
    }
}

void DrawPaletteSlots() {
    const unsigned int red = PackColor(255, 0, 0);
    for (int c = 0; c < kPaletteColumns; ++c) {
        for (int r = 0; r < kPaletteRows; ++r) {
            int code = PaletteSlotCode(g_EditTab, c, r);
            // Empty slots hold -1 and are neither boxed nor drawn.
            if (code < 0) continue;
            int x = kSlotLeft + kSlotPitch * c;
            int y = kSlotTop + kSlotPitch * r;
            DrawHighlightBox(x, y, x + 36, y + 36, 40);
            DrawImageAt(x + 2, y + 2, PaletteCodeImage(code), 1);
            // The red frame marks the brush's slot only while the pen is the tool; three nested
            // outlines make it three pixels thick.
            if (code == g_Brush.code && g_EditTool == kToolPen) {
                for (int i = 0; i < 3; ++i)
                    DrawRectShape(x + 1 + i, y + 1 + i, x + 35 - i, y + 35 - i, red, 0);
            }
        }
    }
}

void DrawHoveredSlot() {
    int c = g_HoverColumn;
    int r = g_HoverRow;
    if (c < 0 || r < 0) return;
    const PaletteEntry* entry = FindPaletteEntry(PaletteSlotCode(g_EditTab, c, r));
    if (entry == nullptr) return;
    // The hover box spans the 36 pixels of a slot (566 - 530) at a stronger alpha than the slot's
    // own box.
    DrawHighlightBox(kSlotLeft + kSlotPitch * c, kSlotTop + kSlotPitch * r, 566 + kSlotPitch * c,
                     131 + kSlotPitch * r, 80);
    if (g_HoverFrames <= kTooltipRestFrames) return;
    int w = MeasureFormattedTextWidth(g_EditFont15, "%s", entry->name);
    // A negative width is treated as 0, so the tooltip box never ends left of its start.
    if (w < 0) w = 0;
    SelectBlendMode(kBlendAlpha, 200);
    // The box is the text width plus 10 pixels, on a black background at alpha 200, offset 30 and
    // 20 pixels from the slot's corner.
    DrawRectShape(560 + kSlotPitch * c, 115 + kSlotPitch * r, 570 + kSlotPitch * c + w, 145 + kSlotPitch * r,
                  PackColor(0, 0, 0), 1);
    SelectBlendMode(kBlendNone, 255);
    DrawFormattedText(565 + kSlotPitch * c, 120 + kSlotPitch * r, White(), g_EditFont15, "%s", entry->name);
}

void DrawLayerToggles() {
    for (int i = 0; i < kLayerToggleCount; ++i) {
        if (g_LayerVisible[i] == 1) {
            // A small filled square inside the toggle marks a shown layer.
            DrawRectShape(773, 513 + 20 * i, 777, 517 + 20 * i, PackColor(221, 227, 230), 1);
        }
        if (PointerIn(770, 510 + 20 * i, 780, 520 + 20 * i)) {
            DrawHighlightBox(770, 510 + 20 * i, 780, 520 + 20 * i, 80);
        }
    }
}

void DrawToolStatus() {
    // Paste and eraser are shown by name; under the pen, nothing at all is shown while the brush
    // code is still -1.
    if (g_EditTool == kToolPaste) {
        DrawTextWithFont(660, 490, "貼り付け", White(), g_EditFont15, 0, 0);
    } else if (g_EditTool == kToolEraser) {
        DrawTextWithFont(660, 490, "消しゴム", White(), g_EditFont15, 0, 0);
        DrawImageAt(674, 510, g_PenImage[0], 1);
    } else if (g_Brush.code != -1) {
        DrawTextWithFont(674, 490, "ペン", White(), g_EditFont15, 0, 0);
        DrawImageAt(674, 510, PaletteCodeImage(g_Brush.code), 1);
        if (const PaletteEntry* entry = FindPaletteEntry(g_Brush.code)) {
            // The brush name is centred on x 690 by its measured width.
            int w = MeasureFormattedTextWidth(g_EditFont15, "%s", entry->name);
            if (w < 0) w = 0;
            // A notice takes the foot of the status area; the name goes above the pen meanwhile.
            DrawFormattedText(690 - w / 2, NoticeShown() ? 470 : 550, White(), g_EditFont15, "%s", entry->name);
        }
        // The read count and its label are shown only while the brush carries a count.
        if (g_Brush.values[EditTextCount] != kEditUnset) {
            DrawTextWithFont(590, 495, "読込個数", White(), g_EditFont15, 0, 0);
            DrawFormattedText(607, 522, White(), g_EditFont35, "%d", g_Brush.values[EditTextCount]);
        }
    }
    // The cursor position is shown only while the pointer is over the map.
    if (g_EditCursorX != -1 && g_EditCursorY != -1) {
        DrawFormattedText(530, 490, White(), g_EditFont15, "X:%d", g_EditCursorX);
        DrawFormattedText(530, 510, White(), g_EditFont15, "Y:%d", g_EditCursorY);
    }
}

}  // namespace

// The tab 2 and tab 3 overlays come last, over everything drawn here; UpdateEditor draws the map
// after this, so the map stays above them.
void DrawEditorUi() {
    DrawSelectors();
    DrawToolsAndTabs();
    DrawPaletteSlots();
    DrawHoveredSlot();
    DrawLayerToggles();
    DrawPressableButton(900, 500, 1000, 532, 532, 40, g_ProcButtonImage[0]);
    DrawPressableButton(900, 550, 1000, 582, 582, 40, g_ProcButtonImage[1]);
    DrawToolStatus();
    DrawNotice();
    if (g_EditTab == 2) DrawImageAt(0, 0, g_LinkBackImage, 1);
    if (g_EditTab == 3) DrawImageAt(0, 0, g_EnemyBackImage, 1);
}
