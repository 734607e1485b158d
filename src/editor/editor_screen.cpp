/*
 * Runs one frame of the editor. The test button is checked first: it converts the stages, switches
 * the music and ends the frame with kEditorStartsTest before any input or drawing. The output
 * button converts and writes the stages, times that and shows the output notice. After that the
 * frame tracks how long the pointer has rested, handles map and palette input, and draws the
 * background, the surrounding screen and the map, in that order, so each frame shows what this
 * frame's input changed. Palette hovering turns the pointer position into a slot, and a click on a
 * slot loads that slot's entry into the brush.
 */
#include "editor/editor_screen.h"

#include "editor/edit_model.h"
#include "editor/edit_tools.h"
#include "editor/editor_host.h"
#include "editor/editor_input.h"
#include "editor/editor_resources.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_io.h"
#include "platform/kit.h"
#include "system/resources.h"
#include "system/system.h"

int g_LayerVisible[kLayerToggleCount] = {1, 1, 1, 1};
int g_HoverColumn = -1;
int g_HoverRow = -1;
int g_HoverFrames = 0;
int g_PrevMouseX = 0;
int g_PrevMouseY = 0;
int g_WriteFailedFiles = 0;

namespace {

constexpr int kPaletteLeft = 528;
constexpr int kPaletteTop = 93;
constexpr int kPaletteRight = 1008;
constexpr int kPaletteBottom = 453;
constexpr int kSlotPitch = 40;
constexpr int kTabLeft = 520;
constexpr int kTabPitch = 125;
constexpr int kReadCountKeys = 9;

// Only a left button value of exactly 1 counts as a click here.
bool Clicked() { return g_MouseLeft == 1; }

bool TestButtonClicked() { return Clicked() && PointerIn(900, 500, 1000, 532); }
bool OutputButtonClicked() { return Clicked() && PointerIn(900, 550, 1000, 582); }

void PickHoveredSlot() {
    if (!Clicked() || g_HoverColumn < 0 || g_HoverRow < 0) return;
    // An empty slot gives -1, which FindPaletteEntry turns into nullptr, so clicking an empty slot
    // changes nothing.
    const PaletteEntry* entry = FindPaletteEntry(PaletteSlotCode(g_EditTab, g_HoverColumn, g_HoverRow));
    if (entry == nullptr) return;
    g_EditTool = kToolPen;
    g_Brush.code = entry->code;
    // Every layer value is copied, kEditUnset included, so the brush takes on exactly the entry's
    // set of layers.
    for (int layer = 0; layer < kEditLayerCount; ++layer) g_Brush.values[layer] = entry->values[layer];
}

void HandleToolbarClicks() {
    if (!Clicked()) return;
    // The tab follows from x: x 645 gives (645 - 520) / 125 = 1, and the right edge 1015 still
    // gives 3.
    if (PointerIn(kTabLeft, 27, 1015, 85)) g_EditTab = (g_MouseX - kTabLeft) / kTabPitch;
    if (PointerIn(410, 25, 445, 60)) g_EditTool = kToolEraser;
    if (PointerIn(460, 25, 495, 60)) g_EditTool = kToolPen;
    // Stage and floor stay within 0..kStageCount - 1 and 0..kFloorCount - 1; clicks at either end
    // are ignored.
    if (PointerIn(25, 25, 60, 60) && g_EditStage > 0) --g_EditStage;
    if (PointerIn(130, 25, 165, 60) && g_EditStage < kStageCount - 1) ++g_EditStage;
    if (PointerIn(200, 25, 235, 60) && g_EditFloor > 0) --g_EditFloor;
    // Deeper than its picture, as the background's button is drawn.
    if (PointerIn(305, 25, 340, 80) && g_EditFloor < kFloorCount - 1) ++g_EditFloor;
    for (int i = 0; i < kLayerToggleCount; ++i) {
        // Each toggle flips between 0 and 1.
        if (PointerIn(770, 510 + 20 * i, 780, 520 + 20 * i)) g_LayerVisible[i] = 1 - g_LayerVisible[i];
    }
}

void HandleReadCountKeys() {
    // The number keys only change the read count while the brush carries one, which the text
    // entries do.
    if (g_Brush.values[EditTextCount] == kEditUnset) return;
    for (int digit = 1; digit <= kReadCountKeys; ++digit) {
        // The digits are checked in ascending order, so with keys 2 and 5 both at 1 the count
        // becomes 5.
        if (g_EditKeyCount[kKey1 + digit - 1] == 1) g_Brush.values[EditTextCount] = digit;
    }
}

}  // namespace

bool PointerIn(int x1, int y1, int x2, int y2) {
    return g_MouseX >= x1 && g_MouseX <= x2 && g_MouseY >= y1 && g_MouseY <= y2;
}

void DrawHighlightBox(int x1, int y1, int x2, int y2, int alpha) {
    SelectBlendMode(kBlendAlpha, alpha);
    DrawRectShape(x1, y1, x2, y2, PackColor(255, 255, 255), 1);
    SelectBlendMode(kBlendNone, 255);
}

int UpdateEditor() {
    if (TestButtonClicked()) {
        ConvertStages();
        StopSoundPlayback(g_BgmSelect);
        StartSoundPlayback(g_BgmPlay1, 3, 1);
        return kEditorStartsTest;
    }
    if (OutputButtonClicked()) {
        // The output is timed with the load's start and end times, and the difference is what the
        // notice shows.
        g_LoadStartTime = static_cast<int>(timeGetTime());
        ConvertStages();
        g_WriteFailedFiles = WriteStageCsv();
        // The unwritten flag is only cleared when every file was written; a single failure keeps
        // it set.
        if (g_WriteFailedFiles == 0) g_EditsUnwritten = false;
        g_LoadDoneTime = static_cast<int>(timeGetTime());
        ShowWriteNotice(g_WriteFailedFiles, g_KeptFiles, g_StageLogComplete, g_LoadDoneTime - g_LoadStartTime);
    }
    // The rest count grows while the pointer does not move and goes back to 0 on any movement; the
    // tooltip waits on it.
    if (g_MouseX == g_PrevMouseX && g_MouseY == g_PrevMouseY) {
        ++g_HoverFrames;
    } else {
        g_PrevMouseX = g_MouseX;
        g_PrevMouseY = g_MouseY;
        g_HoverFrames = 0;
    }
    HandleMapInput();
    HandlePaletteInput();
    // The background goes first, so the surrounding screen and then the map are drawn over it.
    DrawImageAt(0, 0, g_EditBackImage, 1);
    DrawEditorUi();
    DrawEditorMap();
    return 0;
}

void HandlePaletteInput() {
    if (PointerIn(kPaletteLeft, kPaletteTop, kPaletteRight, kPaletteBottom)) {
        // The first pixels left of a slot's box still count to it, so x 528..531 is column 0.
        g_HoverColumn = (g_MouseX - 532) / kSlotPitch;
        // The slot follows from the pointer: x 571 gives column (571 - 532) / 40 = 0 and x 572
        // gives 1; for rows, y 93..96 truncates to row 0 and y 137 gives row 1.
        g_HoverRow = (g_MouseY - 97) / kSlotPitch;
        PickHoveredSlot();
    } else {
        // -1 marks the pointer as off the palette, which the slot picking and the hover drawing
        // both check.
        g_HoverColumn = -1;
        g_HoverRow = -1;
    }
    HandleToolbarClicks();
    HandleReadCountKeys();
}
