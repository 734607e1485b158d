#include "scenes/stage_list.h"

#include <cstring>

#include "platform/draw.h"
#include "platform/text.h"
#include "progress/records.h"
#include "scenes/stage_select.h"
#include "system/resources.h"

StageItem_c* g_StageList[kStageListCapacity] = {};
int g_StageListCount = 0;

namespace {

constexpr int kLineHeight = 32;
constexpr int kSlideSteps = 8;
constexpr int kFoldStep = 8;
constexpr int kPanelStep = 8;
constexpr int kPanelHidden = -64;
constexpr int kPanelOpen = 32;
constexpr int kSelectConfirm = 2;
constexpr int kSelectList = 1;
constexpr int kPanelOpening = 1;
constexpr int kPanelStill = 0;
constexpr int kPanelClosing = 2;
constexpr int kSlimeIcon = 0;
constexpr int kDyingSlimeIcon = 34;

// Line i of the open list, or nullptr when there is no such line.
StageItem_c* ListLine(int i) {
    if (i < 0 || i >= g_StageListCount || i >= kStageListCapacity) return nullptr;
    return g_StageList[i];
}

void EndFold() {
    g_StageSelect->state = kSelectConfirm;
    g_ListFold = 0;
}

// The motions go by the lines the list shows, not by the record they were built from: a record value
// the list could not show must never leave a motion without its end.
bool AreaLineAlone() { return g_StageListCount <= 1; }

void Fold(StageItem_c& line) {
    if (AreaLineAlone()) {
        EndFold();
        return;
    }
    const StageItem_c* chosen = ListLine(g_ListCursor);
    const StageItem_c* last = ListLine(g_StageListCount - 1);
    if (chosen == nullptr || last == nullptr) return;
    // Rise toward the chosen line and stop level with it.
    if (line.index > g_ListCursor && line.y > chosen->y) {
        line.y -= kFoldStep;
        if (line.y < chosen->y) line.y = chosen->y;
    }
    if (chosen->y == last->y) EndFold();
}

void Unfold(StageItem_c& line) {
    if (AreaLineAlone()) {
        g_ListFold = 0;
        return;
    }
    if (line.index <= 0) return;
    if (line.y != line.homeY) line.y += kFoldStep;
    if (line.y >= line.homeY) {
        line.y = line.homeY;
        if (line.index == g_StageListCount - 1) g_ListFold = 0;
    }
}

void MovePanel(StageItem_c& line) {
    StageSelect_c& select = *g_StageSelect;
    if (line.panelY < kPanelOpen && select.panelPhase == kPanelOpening) {
        line.panelY += kPanelStep;
        if (line.panelY >= kPanelOpen) {
            line.panelY = kPanelOpen;
            select.panelPhase = kPanelStill;
        }
    }
    if (select.state == kSelectConfirm && line.panelY > kPanelHidden && select.panelPhase == kPanelClosing) {
        line.panelY -= kPanelStep;
        if (line.panelY <= kPanelHidden) {
            line.panelY = kPanelHidden;
            select.panelPhase = kPanelOpening;
            select.state = kSelectList;
            g_ListFold = 2;
        }
    }
}

// Icons from the sheets come from records that a save file fills: only cells of the sheet are drawn.
int TileIcon(int code) { return code >= 0 && code <= 255 ? g_TileImage[code] : -1; }

void DrawIcon(int cx, int cy, int image) { DrawImageRotated(cx, cy, 0.75, 0.0, image, 1, 0); }

// Blue once the line's run has been cleared, black before.
unsigned int LineColor(int clearedFlag) { return clearedFlag == 1 ? PackColor(0, 0, 255) : 0u; }

const char kChoiceText[] = " go / nogo";

// A word of the choice text: the text before it, the text through it, and where its box lies (from the
// text's start) when the font cannot be measured.
struct ChoiceSpan {
    const char* before;
    const char* through;
    int fallbackLeft;
    int fallbackRight;
};
constexpr ChoiceSpan kGoSpan{" ", " go", 0, 32};
constexpr ChoiceSpan kNogoSpan{" go / ", " go / nogo", 56, 88};
// The box reaches this far past the word's advance, for glyphs that ink a little beyond it.
constexpr int kChoiceBoxMargin = 2;

// The box over a word, placed by the drawn text's widths, so it covers the word in any font.
void DrawChoiceBox(int textX, int top, const ChoiceSpan& span) {
    const int before = MeasureFormattedTextWidth(g_Font15, "%s", span.before);
    const int through = MeasureFormattedTextWidth(g_Font15, "%s", span.through);
    int left = textX + span.fallbackLeft;
    int right = textX + span.fallbackRight;
    if (before >= 0 && through > before) {
        left = textX + before - kChoiceBoxMargin;
        right = textX + through + kChoiceBoxMargin;
    }
    DrawRectShape(left, top, right, top + 16, PackColor(255, 255, 255), 1);
}

void DrawPanel(int x, int y, int bestTime, int fewestSlimes) {
    const unsigned int black = PackColor(0, 0, 0);
    DrawImageAt(x, y, g_SelectWindow3Image[0], 1);
    DrawFormattedText(x + 6, y + 6, black, g_Font15, "ベストタイム：%.0fs", bestTime / 60.0);
    DrawImageAt(x, y + 32, g_SelectWindow3Image[1], 1);
    DrawFormattedText(x + 6, y + 38, black, g_Font15, "ベストクリア:   ×%d", fewestSlimes);
    DrawIcon(x + 114, y + 45, g_PlayerImage[kDyingSlimeIcon]);
    DrawImageAt(x, y + 64, g_SelectWindow3Image[2], 1);
    DrawFormattedText(x + 6, y + 70, black, g_Font15, "%s", kChoiceText);

    SelectBlendMode(kBlendAlpha, 255 - g_ChoicePulse);
    if (g_GoChoice == 1) DrawChoiceBox(x + 6, y + 74, kGoSpan);
    if (g_GoChoice == 0) DrawChoiceBox(x + 6, y + 74, kNogoSpan);
    SelectBlendMode(kBlendNone, 0);
}

void DrawStageLine(int x, int y, int k, const StageRecord& stage, const AreaRecord& area) {
    DrawImageAt(x, y, g_SelectWindow2Image, 1);
    DrawFormattedText(x + 6, y + 6, LineColor(stage.challengeCleared), g_Font15, "%d   ×%d   ", k,
                      stage.challengeSlimes);
    DrawIcon(x + 28, y + 13, g_PlayerImage[kSlimeIcon]);
    if (stage.itemOwned == 1) DrawIcon(x + 130, y + 16, TileIcon(area.itemCode));
}

void DrawAreaLine(int x, int y, const AreaRecord& area) {
    // The name is drawn up to its field's end even if a record lost its terminator.
    char name[kAreaNameSize];
    std::memcpy(name, area.name, kAreaNameSize);
    name[kAreaNameSize - 1] = '\0';
    DrawImageAt(x, y, g_SelectWindow1Image, 1);
    DrawFormattedText(x + 6, y + 6, LineColor(area.cleared), g_Font15, "%s    ×%d   ", name, area.runSlimes);
    DrawIcon(x + 88, y + 13, g_PlayerImage[kSlimeIcon]);
    if (area.allItemsOwned == 1) DrawIcon(x + 160, y + 16, TileIcon(area.itemCode));
}

}  // namespace

StageItem_c::StageItem_c() : index(g_StageListCount), y(0), homeY(0), slideFrames(0), panelY(kPanelHidden) {}

void UpdateStageItem(StageItem_c* line) {
    if (line == nullptr || g_StageSelect == nullptr) return;
    StageItem_c& item = *line;

    if (item.slideFrames < kSlideSteps) {
        item.y += item.index * kLineHeight / kSlideSteps;
        item.slideFrames += 1;
    }
    if (item.slideFrames == kSlideSteps && item.homeY == 0) item.homeY = item.y;

    // A fold that ends in this call must not start the unfold in it too.
    const int fold = g_ListFold;
    if (fold == 1) Fold(item);
    if (fold == 2) Unfold(item);

    if (g_StageSelect->state == kSelectConfirm && item.index == g_ListCursor) MovePanel(item);
}

void DrawStageItem(StageItem_c* line, int k) {
    const int a = g_SelectArea;
    const AreaRecord* area = FindAreaRecord(a);
    if (line == nullptr || area == nullptr || g_StageSelect == nullptr) return;
    if (a >= g_SelectNodeCount || a >= kSelectNodeCapacity || g_SelectNodes[a] == nullptr) return;
    const StageRecord* stage = k >= 1 ? FindStageRecord(a, k - 1) : nullptr;
    if (k < 0 || (k >= 1 && stage == nullptr)) return;

    const StageSelect_c& select = *g_StageSelect;
    const int x = g_SelectNodes[a]->x + select.listOffsetX[a] - select.viewX;
    const int y = g_SelectNodes[a]->y + select.listOffsetY[a] - select.viewY + line->y;

    // The panel first, so that the line covers its first row while it slides out from under it.
    if (select.state == kSelectConfirm && line->panelY > 0) {
        if (stage != nullptr) {
            DrawPanel(x, y + line->panelY, stage->bestTime, stage->fewestSlimesUsed);
        } else {
            DrawPanel(x, y + line->panelY, area->bestTime, area->fewestSlimesUsed);
        }
    }
    if (stage != nullptr) {
        DrawStageLine(x, y, k, *stage, *area);
    } else {
        DrawAreaLine(x, y, *area);
    }
}

void FreeStageList() {
    for (int i = 0; i < g_StageListCount && i < kStageListCapacity; ++i) {
        delete g_StageList[i];
        g_StageList[i] = nullptr;
    }
    g_StageListCount = 0;
}
