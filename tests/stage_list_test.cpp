// The stage list beside a map node: slide-in, fold, detail panel, unfold, drawing, freeing; the help texts.
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window.h"
#include "progress/records.h"
#include "scenes/help_text.h"
#include "scenes/stage_list.h"
#include "scenes/stage_select.h"
#include "support/headless_game.h"
#include "system/key.h"
#include "system/resources.h"

namespace {

// Fill colours for the window, slime and item images. Any drawn pixel can then be matched to the
// image that drew it.
constexpr unsigned int kWindowColor = 0xFFC0C0C0u;
constexpr unsigned int kSlimeColor = 0xFF20A020u;
constexpr unsigned int kItemColor = 0xFFE02020u;
constexpr unsigned int kWhite = 0xFFFFFFFFu;
// With the view on node 0 as a resting cursor has it, area 0's list stands at this screen point.
constexpr int kAnchorX = 975 - 220 - 575;
// The 575 and 119 subtracted here are the fixture's viewX and viewY. That gives kAnchorX = 180 and
// kAnchorY = 200.
constexpr int kAnchorY = 419 - 100 - 119;

// Fills a new image with colour, then makes the back buffer the draw target again for what
// follows.
int SolidImage(int width, int height, unsigned int color) {
    const int image = CreateDrawableImage(width, height, 0);
    SelectDrawTarget(image);
    DrawRectShape(0, 0, width, height, color, 1);
    SelectDrawTarget(kBackBuffer);
    return image;
}

// Reads row by row over half-open ranges. Two regions compare equal only when every pixel matches
// in the same order.
std::vector<unsigned int> ScreenRegion(int x1, int y1, int x2, int y2) {
    std::vector<unsigned int> pixels;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) pixels.push_back(ReadImagePixel(kBackBuffer, x, y));
    return pixels;
}

// Members are built in declaration order, so dir_ exists before workingDir_ changes into it.
class StageListTest : public ::testing::Test {
protected:
    StageListTest() {
        // The screen mode is set before the library starts, so the back buffer is 800 × 600.
        ConfigureScreenMode(800, 600, 32, 60);
        InitializeLibrary();
        g_SaveEnabled = 1;
        // The selector is made here and deleted in the destructor, only after FreeStageList has
        // deleted the lines.
        g_StageSelect = new StageSelect_c();
        g_StageSelect->viewX = 575;
        g_StageSelect->viewY = 119;
        g_SelectArea = 0;
        g_ListCursor = 0;
        g_ListFold = 0;
        g_GoChoice = 1;
        g_ChoicePulse = 0;
    }
    ~StageListTest() override {
        FreeStageList();
        delete g_StageSelect;
        g_StageSelect = nullptr;
        ShutdownLibrary();
    }

    // Builds the list of area a with its area line and `stagesOpen` stage lines, as Z on the map does.
    static void OpenList(int area, int stagesOpen) {
        // Writes stagesOpen into the area record, then makes stagesOpen + 1 lines, the area line
        // plus one per stage.
        g_SelectArea = area;
        g_AreaRecords[area]->stagesOpen = stagesOpen;
        for (int i = 0; i <= stagesOpen; ++i) {
            StageItem_c* line = new StageItem_c();
            // Each line goes into the slot its own index names. The slide test checks that line i
            // has index i.
            g_StageList[line->index] = line;
            ++g_StageListCount;
        }
        // State 1 and panel phase 1 are set directly, skipping the keys a player would press.
        g_StageSelect->state = 1;
        g_StageSelect->panelPhase = 1;
    }
    // One frame of the list and confirm states: every line updated in line order.
    static void Frame() {
        // Lines are updated in index order, once per call.
        for (int i = 0; i < g_StageListCount; ++i) UpdateStageItem(g_StageList[i]);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static void LoadWindows() {
        // The three window images and the slime and item pictures become solid colours. Player
        // images 0 and 34 share one slime image, and tile 100 is the item.
        g_SelectWindow1Image = SolidImage(192, 32, kWindowColor);
        g_SelectWindow2Image = SolidImage(160, 32, kWindowColor);
        for (int& row : g_SelectWindow3Image) row = SolidImage(192, 32, kWindowColor);
        g_PlayerImage[0] = g_PlayerImage[34] = SolidImage(32, 32, kSlimeColor);
        g_TileImage[100] = SolidImage(32, 32, kItemColor);
    }

    TempDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
};

TEST_F(StageListTest, LinesSlideInFourPixelsPerLinePerFrameAndStayHome) {
    OpenList(0, 3);
    ASSERT_EQ(g_StageListCount, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_StageList[i]->index, i);
        // -64 is the closed panel position, which the fold test opens from and closes back to.
        EXPECT_EQ(g_StageList[i]->panelY, -64);
    }
    for (int frame = 1; frame <= 8; ++frame) {
        Frame();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g_StageList[i]->y, 4 * i * frame) << "frame " << frame;
    }
    // Five more frames leave every line at its home, so the motion stops rather than overshooting.
    Frames(5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_StageList[i]->y, 32 * i);
        EXPECT_EQ(g_StageList[i]->homeY, 32 * i);
        // Every line records 8 slide frames, whatever its distance.
        EXPECT_EQ(g_StageList[i]->slideFrames, 8);
    }
    // Sliding in does not change the selector's state.
    EXPECT_EQ(g_StageSelect->state, 1);
}

struct FoldCase {
    int stagesOpen;
    int chosen;
    // Counted from the frame of Z to the frame that reaches the confirm state, inclusive.
    int foldFrames;    // from the frame of Z to the confirm state, inclusive
    // Counted from the frame the panel closes to the frame the list stands still, inclusive.
    int unfoldFrames;  // from the frame the panel closes to the list standing still, inclusive
};

class StageListFoldTest : public StageListTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(StageListFoldTest, FoldPanelAndUnfoldEndWhereTheyShould) {
    // One open, fold, panel, close and unfold cycle per case, on area 0.
    const FoldCase& c = GetParam();
    OpenList(0, c.stagesOpen);
    const int n = c.stagesOpen + 1;
    // After 8 frames every line stands at its home row.
    Frames(8);
    g_ListCursor = c.chosen;

    g_ListFold = 1;
    int frames = 0;
    // The cap of 100 makes a fold that never reaches state 2 fail instead of hang.
    while (g_StageSelect->state != 2 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, c.foldFrames);
    EXPECT_EQ(g_ListFold, 0);
    // Lines below the chosen one stack on its row. With 4 lines and chosen 2 the rows are 0, 32,
    // 64, 64.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(g_StageList[i]->y, 32 * (i > c.chosen ? c.chosen : i)) << "line " << i;

    // The chosen line's panel opens one step a frame; the fold frame may have made the first step.
    StageItem_c& chosen = *g_StageList[c.chosen];
    std::vector<int> opening;
    // The fold frame may already have taken the panel to -56. In that case its value is kept as
    // the first step.
    if (chosen.panelY != -64) opening.push_back(chosen.panelY);
    while (g_StageSelect->panelPhase == 1 && opening.size() < 20) {
        Frame();
        opening.push_back(chosen.panelY);
    }
    // 8 pixels a frame from -64 up to 32, which is 12 steps.
    const std::vector<int> expectOpening = {-56, -48, -40, -32, -24, -16, -8, 0, 8, 16, 24, 32};
    EXPECT_EQ(opening, expectOpening);
    EXPECT_EQ(g_StageSelect->panelPhase, 0);
    // Only the chosen line's panel moves; every other line's panel stays at -64.
    for (int i = 0; i < n; ++i) EXPECT_EQ(g_StageList[i]->panelY, i == c.chosen ? 32 : -64);
    Frames(3);
    EXPECT_EQ(chosen.panelY, 32);

    // Phase 2 closes the panel at 8 pixels a frame down to -64. Closing ends with phase 1 and
    // state 1.
    g_StageSelect->panelPhase = 2;
    std::vector<int> closing;
    while (g_StageSelect->state == 2 && closing.size() < 20) {
        Frame();
        closing.push_back(chosen.panelY);
    }
    const std::vector<int> expectClosing = {24, 16, 8, 0, -8, -16, -24, -32, -40, -48, -56, -64};
    EXPECT_EQ(closing, expectClosing);
    EXPECT_EQ(g_StageSelect->panelPhase, 1);
    EXPECT_EQ(g_StageSelect->state, 1);

    // Starts at 1 because the lines below the chosen one move in the same frame the panel closes.
    frames = 1;  // the closing frame
    while (g_ListFold != 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, c.unfoldFrames);
    // Every line is back at 32 × i and stays there over 3 more frames.
    for (int i = 0; i < n; ++i) EXPECT_EQ(g_StageList[i]->y, 32 * i) << "line " << i;
    Frames(3);
    for (int i = 0; i < n; ++i) EXPECT_EQ(g_StageList[i]->y, 32 * i) << "line " << i;
    EXPECT_EQ(chosen.panelY, -64);
}

// A fold takes 4 frames per line of height between the chosen and the last line; the lines below the
// chosen one start down in the very frame the panel closes.
INSTANTIATE_TEST_SUITE_P(Lists, StageListFoldTest,
                         ::testing::Values(FoldCase{0, 0, 1, 2},    // the area line alone
                                           FoldCase{3, 3, 1, 2},    // the last line
                                           FoldCase{3, 2, 4, 4},    //
                                           FoldCase{3, 0, 12, 12},  // onto the area line
                                           FoldCase{6, 1, 20, 20}));

struct PanelCase {
    int line;
    int bestTime;
    int fewestSlimes;
    const char* timeText;
    const char* slimesText;
};

class StageListPanelTest : public StageListTest, public ::testing::WithParamInterface<PanelCase> {};

// Draws the open panel through DrawStageItem, then draws the expected panel by hand. The 192 × 64
// regions must match pixel for pixel.
TEST_P(StageListPanelTest, PanelShowsTheLinesRecord) {
    const PanelCase& c = GetParam();
    ASSERT_NE(g_Font15, -1);
    LoadWindows();
    OpenList(0, 3);
    Frames(8);
    if (c.line == 0) {
        // The area line shows the area record; stage lines show g_StageRecords[line - 1].
        if (c.bestTime >= 0) g_AreaRecords[0]->bestTime = c.bestTime;
        if (c.fewestSlimes >= 0) g_AreaRecords[0]->fewestSlimesUsed = c.fewestSlimes;
    } else {
        if (c.bestTime >= 0) g_StageRecords[c.line - 1]->bestTime = c.bestTime;
        if (c.fewestSlimes >= 0) g_StageRecords[c.line - 1]->fewestSlimesUsed = c.fewestSlimes;
    }
    g_ListCursor = c.line;
    g_ListFold = 1;
    // 30 frames cover the longest fold here plus the 12 steps of the panel opening.
    Frames(30);
    ASSERT_EQ(g_StageSelect->panelPhase, 0);

    const int x = kAnchorX;
    // The open panel's first row is one row below its line's own row.
    const int y = kAnchorY + 32 * c.line + 32;  // the panel's first row, open
    ClearDrawTarget();
    DrawStageItem(g_StageList[c.line], c.line);
    const std::vector<unsigned int> drawn = ScreenRegion(x, y, x + 192, y + 64);

    ClearDrawTarget();
    const unsigned int black = PackColor(0, 0, 0);
    // Two window rows, each with text inset by 6 pixels, and the slime drawn at 0.75 scale at
    // (114, 45) inside the panel.
    DrawImageAt(x, y, g_SelectWindow3Image[0], 1);
    DrawTextWithFont(x + 6, y + 6, c.timeText, black, g_Font15, 0, 0);
    DrawImageAt(x, y + 32, g_SelectWindow3Image[1], 1);
    DrawTextWithFont(x + 6, y + 38, c.slimesText, black, g_Font15, 0, 0);
    DrawImageRotated(x + 114, y + 45, 0.75, 0.0, g_PlayerImage[34], 1, 0);
    EXPECT_TRUE(drawn == ScreenRegion(x, y, x + 192, y + 64));
}

// The two -1 cases show records left as made. A stage line shows ×99 and the area line ×999.
INSTANTIATE_TEST_SUITE_P(
    Records, StageListPanelTest,
    ::testing::Values(PanelCase{2, 7260, 3, "ベストタイム：121s", "ベストクリア:   ×3"},
                      PanelCase{1, -1, -1, "ベストタイム：10000s", "ベストクリア:   ×99"},
                      PanelCase{0, -1, -1, "ベストタイム：10000s", "ベストクリア:   ×999"},
                      PanelCase{0, 95, 12, "ベストタイム：2s", "ベストクリア:   ×12"}));

// The pixels the font inks for text drawn at (x, y) on the window colour.
std::set<std::pair<int, int>> InkOf(int x, int y, const char* text) {
    // The window-colour box runs from 8 pixels left and 4 above the text to 160 right and 28
    // below. Every pixel differing from the window colour counts as ink.
    DrawRectShape(x - 8, y - 4, x + 160, y + 28, kWindowColor, 1);
    DrawFormattedText(x, y, PackColor(0, 0, 0), g_Font15, "%s", text);
    std::set<std::pair<int, int>> ink;
    for (int py = y - 4; py < y + 28; ++py)
        for (int px = x - 8; px < x + 160; ++px)
            if (ReadImagePixel(kBackBuffer, px, py) != kWindowColor) ink.insert({px, py});
    return ink;
}

// The ink that the text through a word adds to the text before it: the word's own pixels.
std::set<std::pair<int, int>> WordInk(int x, int y, const char* before, const char* through) {
    // Ink of the longer text minus ink of its first part. For example, " go / nogo" minus " go / "
    // leaves the pixels of "nogo".
    const std::set<std::pair<int, int>> head = InkOf(x, y, before);
    std::set<std::pair<int, int>> word;
    for (const auto& p : InkOf(x, y, through))
        if (head.count(p) == 0) word.insert(p);
    return word;
}

// The box lies over the whole of its word and nothing of the other, measured with the installed font.
TEST_F(StageListTest, ChoiceBoxCoversItsWordAndOnlyIt) {
    ASSERT_NE(g_Font15, -1);
    LoadWindows();
    OpenList(0, 0);
    g_ListFold = 1;
    // One line folds at once, and 12 frames open its panel fully.
    Frames(12);
    ASSERT_EQ(g_StageSelect->panelPhase, 0);
    const int textX = kAnchorX + 6;
    // The choice text sits 70 pixels below the top of the open panel.
    const int textY = kAnchorY + 32 + 70;
    const auto goInk = WordInk(textX, textY, " ", " go");
    const auto nogoInk = WordInk(textX, textY, " go / ", " go / nogo");
    ASSERT_FALSE(goInk.empty());
    ASSERT_FALSE(nogoInk.empty());
    // Only the rows the box spans; its height is not in question here.
    auto inBoxRows = [&](const std::pair<int, int>& p) {
        // Box rows are textY + 4 up to textY + 20.
        return p.second >= textY + 4 && p.second < textY + 20;
    };
    // Going back to 1 after 0 shows that the box moves back, not only away.
    for (int choice : {1, 0, 1}) {
        SCOPED_TRACE(choice);
        g_GoChoice = choice;
        ClearDrawTarget();
        DrawStageItem(g_StageList[0], 0);
        for (const auto& [ink, covered] :
             {std::pair{&goInk, choice == 1}, std::pair{&nogoInk, choice == 0}}) {
            // left only names the word in a failure message.
            int left = 800, white = 0, inRows = 0;
            for (const auto& p : *ink) {
                if (!inBoxRows(p)) continue;
                ++inRows;
                left = std::min(left, p.first);
                if (ReadImagePixel(kBackBuffer, p.first, p.second) == kWhite) ++white;
            }
            ASSERT_GT(inRows, 0);
            // Every in-row ink pixel of the chosen word is white, and no ink pixel of the other
            // word is.
            EXPECT_EQ(white, covered ? inRows : 0) << "word starting at x " << left - textX;
        }
    }
    // Outside the confirm state no panel is drawn.
    g_StageSelect->state = 1;
    ClearDrawTarget();
    DrawStageItem(g_StageList[0], 0);
    // 0xFF000000 is the opaque black that ClearDrawTarget leaves.
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 20, kAnchorY + 32 + 20), 0xFF000000u);
}

bool HasBlueText(int x, int y) {
    // True when some pixel's blue channel exceeds its red by more than 64, in the text area of the
    // row at (x, y).
    for (unsigned int p : ScreenRegion(x + 6, y + 4, x + 160, y + 28)) {
        const int r = (p >> 16) & 0xFF, b = p & 0xFF;
        if (b > r + 64) return true;
    }
    return false;
}

TEST_F(StageListTest, LinesTurnBlueWhenClearedAndShowOwnedItems) {
    ASSERT_NE(g_Font15, -1);
    LoadWindows();
    OpenList(0, 2);
    Frames(8);
    const int stageY = kAnchorY + 32;
    auto drawAll = [] {
        ClearDrawTarget();
        for (int i = 0; i < g_StageListCount; ++i) DrawStageItem(g_StageList[i], i);
    };
    drawAll();
    EXPECT_FALSE(HasBlueText(kAnchorX, kAnchorY));
    EXPECT_FALSE(HasBlueText(kAnchorX, stageY));
    // With nothing owned, the item spots at x + 130 on a stage row and x + 160 on the area row
    // show the window colour.
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 130, stageY + 16), kWindowColor);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 160, kAnchorY + 16), kWindowColor);

    // The area line and stage 1 turn blue and show the item. Stage 2's line at stageY + 32 stays
    // unchanged.
    g_StageRecords[0]->challengeCleared = 1;
    g_StageRecords[0]->itemOwned = 1;
    g_AreaRecords[0]->cleared = 1;
    g_AreaRecords[0]->allItemsOwned = 1;
    drawAll();
    EXPECT_TRUE(HasBlueText(kAnchorX, kAnchorY));
    EXPECT_TRUE(HasBlueText(kAnchorX, stageY));
    EXPECT_FALSE(HasBlueText(kAnchorX, stageY + 32));
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 130, stageY + 16), kItemColor);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 160, kAnchorY + 16), kItemColor);
    // A cleared stage also gets a slime picture on its row.
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 28, stageY + 13), kSlimeColor);

    // An item code from a damaged record names no tile picture and draws none.
    g_AreaRecords[0]->itemCode = 4000;
    // With code 4000 the item spot on the stage row shows the window colour again.
    drawAll();
    EXPECT_EQ(ReadImagePixel(kBackBuffer, kAnchorX + 130, stageY + 16), kWindowColor);
}

TEST_F(StageListTest, FreeingDeletesEveryLineAndListsCanBeBuiltAgain) {
    // Three build and free rounds show that slots and the count come back to zero each time.
    for (int round = 0; round < 3; ++round) {
        OpenList(0, 5);
        Frames(4);
        ASSERT_EQ(g_StageListCount, 6);
        FreeStageList();
        EXPECT_EQ(g_StageListCount, 0);
        for (StageItem_c* line : g_StageList) EXPECT_EQ(line, nullptr);
    }
    FreeStageList();  // an empty list frees nothing
    OpenList(0, 1);
    // A line built after a free starts at y 0 in slot 1.
    EXPECT_EQ(g_StageList[1]->index, 1);
    EXPECT_EQ(g_StageList[1]->y, 0);
}

// Cursor 7 is past the three lines, so folding moves none of them.
TEST_F(StageListTest, CursorOutsideTheListMovesNothingAndDrawsNothing) {
    LoadWindows();
    OpenList(0, 2);
    Frames(8);
    g_ListCursor = 7;
    g_ListFold = 1;
    Frames(10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_StageList[i]->y, 32 * i);
    ClearDrawTarget();
    const std::vector<unsigned int> before = ScreenRegion(0, 0, 800, 600);
    // Drawing with indexes 9 and -1, updating null and drawing null all leave the whole screen
    // unchanged.
    DrawStageItem(g_StageList[2], 9);  // no stage record 8 in an area
    DrawStageItem(g_StageList[2], -1);
    UpdateStageItem(nullptr);
    DrawStageItem(nullptr, 0);
    EXPECT_TRUE(ScreenRegion(0, 0, 800, 600) == before);
}

// One select frame with exactly these keys held.
void SelectFrame(std::initializer_list<int> keys = {}) {
    // Keys are set and messages pumped before the key counters update. UpdateStageSelect then sees
    // exactly this frame's keys.
    HeadlessReleaseAllKeys();
    for (int key : keys) HeadlessSetKey(key, true);
    PumpWindowMessages();
    CKey::GetInstance()->UpdateCounters();
    UpdateStageSelect();
}

TEST_F(StageListTest, SelectKeysOpenMoveFoldConfirmAndCloseTheList) {
    g_AreaRecords[0]->stagesOpen = 3;
    // The empty frame before each key frame makes every press a fresh one rather than a held key.
    SelectFrame();
    SelectFrame({kKeyZ});
    ASSERT_EQ(g_StageListCount, 4);  // the area line and the three open stages
    for (int i = 0; i < 8; ++i) SelectFrame();
    for (int i = 0; i < 5; ++i) {
        SelectFrame({kKeyDown});
        SelectFrame();
    }
    EXPECT_EQ(g_ListCursor, 3);  // the last line holds; no wrap to the top
    SelectFrame({kKeyUp});
    EXPECT_EQ(g_ListCursor, 2);

    SelectFrame();
    SelectFrame({kKeyZ});
    for (int i = 0; i < 20; ++i) SelectFrame();
    ASSERT_EQ(g_StageSelect->state, 2);
    EXPECT_EQ(g_StageList[3]->y, g_StageList[2]->y);
    EXPECT_EQ(g_StageList[2]->panelY, 32);
    // Right selects 0 and Left selects 1.
    SelectFrame({kKeyRight});
    EXPECT_EQ(g_GoChoice, 0);
    SelectFrame();
    SelectFrame({kKeyLeft});
    EXPECT_EQ(g_GoChoice, 1);

    SelectFrame();
    // The first X closes the panel and the lines unfold within 20 frames. The second X leaves the
    // list and frees every line.
    SelectFrame({kKeyX});
    for (int i = 0; i < 20; ++i) SelectFrame();
    EXPECT_EQ(g_StageSelect->state, 1);
    EXPECT_EQ(g_ListFold, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_StageList[i]->y, 32 * i);
    SelectFrame({kKeyX});
    EXPECT_EQ(g_StageSelect->state, 0);
    EXPECT_EQ(g_StageListCount, 0);
}

// Whatever a record claims, the list shows what it can and every motion ends: Z opens, Z folds onto the
// area line, X closes its panel, the list unfolds, and X closes the list.
TEST_F(StageListTest, RecordsTheListCannotShowStillLeaveAWayOut) {
    struct Case {
        int stagesOpen;
        int lines;
    };
    // stagesOpen of -4 and of 0 both give 1 line, 3 gives 4, and 20 gives 7. The list never goes
    // past 7 lines.
    for (const Case& c : {Case{-4, 1}, Case{0, 1}, Case{3, 4}, Case{20, 7}}) {
        SCOPED_TRACE(c.stagesOpen);
        g_AreaRecords[0]->stagesOpen = c.stagesOpen;
        g_StageSelect->state = 0;
        SelectFrame();
        SelectFrame({kKeyZ});
        ASSERT_EQ(g_StageListCount, c.lines);
        for (int i = 0; i < 8; ++i) SelectFrame();
        SelectFrame({kKeyZ});
        // 60 frames leave room for the longest fold plus the panel opening.
        for (int i = 0; i < 60; ++i) SelectFrame();
        ASSERT_EQ(g_StageSelect->state, 2);
        ASSERT_EQ(g_StageSelect->panelPhase, 0);
        SelectFrame({kKeyX});
        for (int i = 0; i < 60; ++i) SelectFrame();
        EXPECT_EQ(g_StageSelect->state, 1);
        EXPECT_EQ(g_ListFold, 0);
        SelectFrame({kKeyX});
        EXPECT_EQ(g_StageSelect->state, 0);
        EXPECT_EQ(g_StageListCount, 0);
        // The empty frame keeps the next case's Z a fresh press.
        SelectFrame();
    }
}

// One filled help row: its page, its row within the page, and its text.
struct HelpRowText {
    int page;
    int row;
    const char* text;
};

TEST(HelpTextTest, PagesHoldTheirRowsAndNothingElse) {
    InitHelpText();
    // Every filled row; every row not listed is empty.
    const std::vector<HelpRowText> filled = {
        {0, 0, "操作方法："},
        {0, 1, "十字キー　…移動"},
        {0, 2, "Ｚキー　　…決定"},
        {0, 3, "Ｘキー　　…キャンセル"},
        {0, 4, "ＥＳＣキー…タイトルへ"},
        {0, 6, "　このゲームはオートセ"},
        {0, 7, "―ブです"},
        {1, 0, "　エリア単位で遊ぶメイ"},
        {1, 1, "ンモードです。"},
        {1, 3, "　最後までクリアすると"},
        {1, 4, "次の区画に進めます。"},
        {1, 6, "　途中で止めてもどこま"},
        {1, 7, "で進んだか記録されるの"},
        {1, 8, "で、好きなタイミングで"},
        {1, 9, "終了しても大丈夫です。"},
        {2, 0, "  ステージ毎に遊ぶチャ"},
        {2, 1, "レンジモードです。"},
        {2, 3, "　クリアできる最低限の"},
        {2, 4, "スライムしか与えられな"},
        {2, 5, "いので、頑張ってクリア"},
        {2, 6, "しましょう。"},
        {2, 8, "　ゲットした隠しアイテ"},
        {2, 9, "ムやベストタイムも記録"},
        {2, 10, "されるので、コンプリー"},
        {2, 11, "トしましょう。"},
        {3, 0, "第一区画"},
        {3, 1, "エントランス"},
        {3, 3, "大きな正門を抜けた"},
        {3, 4, "先にある建物の入り口。"},
        {3, 6, "主に休憩や待ち合わせに"},
        {3, 7, "使われていて、"},
        {3, 8, "普段は多くの人で"},
        {3, 9, "賑わっている。"},
        {3, 11, "一般公開されている"},
        {3, 12, "場所で、各グループの"},
        {3, 13, "紹介が展示されている。"},
        {4, 0, "第二区画"},
        {4, 1, "機械工学研究棟"},
        {4, 3, "ロボットに代表される"},
        {4, 4, "自動機械の研究開発を"},
        {4, 5, "行っている区画。"},
        {4, 7, "現在ここでは、"},
        {4, 8, "新たな時代を切り開く"},
        {4, 9, "最新鋭の工場システムを"},
        {4, 10, "実験的に再現している。"},
        {5, 0, "第三区画"},
        {5, 1, "科学技術総合研究棟"},
        {5, 3, "金属から有機物に"},
        {5, 4, "至るまで、多様な物性を"},
        {5, 5, "研究している区画。"},
        {5, 7, "無数の実験室が"},
        {5, 8, "ズラリと並ぶ、"},
        {5, 9, "この研究所を代表する"},
        {5, 10, "顔ともいえる建物。"},
        {6, 0, "第四区画"},
        {6, 1, "バイオ医療技術研究棟"},
        {6, 3, "医療に関連する"},
        {6, 4, "バイオテクノロジーを"},
        {6, 5, "研究している区画。"},
        {6, 7, "散らかり放題な"},
        {6, 8, "他の区画と異なり、"},
        {6, 9, "非常に清潔な"},
        {6, 10, "環境が維持されている。"},
        {7, 0, "第五区画"},
        {7, 1, "原子・素粒子研究棟"},
        {7, 3, "この研究所が誇る"},
        {7, 4, "物理学の最先端。"},
        {7, 6, "宇宙の法則の謎を"},
        {7, 7, "解き明かすために、"},
        {7, 8, "今日もレーザーや"},
        {7, 9, "粒子加速器が動き続ける。"},
        {8, 0, "第六区画"},
        {8, 1, "共同備品保管庫"},
        {8, 3, "普段あまり"},
        {8, 4, "使われないような"},
        {8, 5, "大型の実験機材や"},
        {8, 6, "サンプルなどが"},
        {8, 7, "保管されている。"},
        {8, 9, "その広さは半端ではなく"},
        {8, 10, "全てを把握しているのは"},
        {8, 11, "管理人ただ一人である。"},
        {9, 0, "第七区画"},
        {9, 1, "遺伝子工学研究棟"},
        {9, 3, "遺伝子のもつ性質を"},
        {9, 4, "研究し、医療や"},
        {9, 5, "工学分野への応用を"},
        {9, 6, "目指している。"},
        {9, 8, "この区画からは"},
        {9, 9, "遺伝子組み換えによって"},
        {9, 10, "多種多様な生命体が"},
        {9, 11, "生み出された。"},
        {10, 0, "最深部"},
        {10, 1, "rovの研究室"},
        {10, 3, "rovが閉じ込め"},
        {10, 4, "られている部屋。"},
        {10, 6, "はやく助けに行こう！"},
    };
    // Rows not listed stay empty strings, so any extra text shows up as a mismatch.
    std::string expected[kHelpPageCount][kHelpRowCount];
    for (const HelpRowText& r : filled) expected[r.page][r.row] = r.text;
    for (int page = 0; page < kHelpPageCount; ++page) {
        for (int r = 0; r < kHelpRowCount; ++r) {
            const char* row = g_HelpText[page][r];
            EXPECT_EQ(std::string(row), expected[page][r]) << page << "/" << r;
            // No row is longer than 24 bytes.
            EXPECT_LE(std::strlen(row), 24u) << page << "/" << r;
            // No row holds '%'.
            EXPECT_EQ(std::strchr(row, '%'), nullptr) << page << "/" << r;
        }
    }
    EXPECT_STREQ(g_HelpText[0][5], "");
    // Shift-JIS bytes; the last row's bar is the horizontal bar, as the panel has always shown it.
    EXPECT_EQ(std::string(g_HelpText[0][0]), std::string("\x91\x80\x8d\xec\x95\xfb\x96\x40\x81\x46"));
    EXPECT_EQ(std::string(g_HelpText[0][7]).substr(0, 2), std::string("\x81\x5c"));
    // The area's name in its record ends in a full-width space; the page's heading does not.
    EXPECT_STRNE(g_HelpText[10][0], AreaRecord(7).name);
}

// A row holding format sequences must be drawn as literal characters. The row is overwritten in
// place and compared with plain DrawTextWithFont of the same string.
TEST_F(StageListTest, HelpRowIsDrawnAsTextNotReadAsFormat) {
    // DrawStageSelect draws help rows with g_Font20, so a font must be loaded first.
    g_Font20 = CreateFontToHandle("PixelMplus12", 20, -1, 2, -1, -1, 0, -1);
    ASSERT_NE(g_Font20, -1);
    std::strcpy(g_HelpText[0][0], "100%s%d%n");
    g_StageSelect->state = 0;
    ClearDrawTarget();
    DrawStageSelect();
    // Only the row's own strip, from x 478 and y 150 to 800 and 170, is compared.
    const std::vector<unsigned int> drawn = ScreenRegion(478, 150, 800, 170);
    ClearDrawTarget();
    DrawTextWithFont(478, 150, "100%s%d%n", PackColor(90, 0, 0), g_Font20, 0, 0);
    EXPECT_TRUE(drawn == ScreenRegion(478, 150, 800, 170));
}

}  // namespace
