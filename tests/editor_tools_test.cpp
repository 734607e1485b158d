// The editor's palette, pen, eraser, right-drag copy and paste, per-floor undo and its input counters.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "editor/edit_model.h"
#include "editor/edit_tools.h"
#include "editor/edit_undo.h"
#include "editor/editor_input.h"
#include "editor/editor_resources.h"
#include "editor/palette.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "support/headless_game.h"

namespace {

// Pixel at the middle of a map cell.
int CellPixelX(int x) { return kMapLeft + kMapCellSize * x + kMapCellSize / 2; }
// Same as CellPixelX for rows: the row times the cell size, counted from kMapTop, plus half a
// cell, so row 0 lands half a cell below the map's top edge and not on it.
int CellPixelY(int y) { return kMapTop + kMapCellSize * y + kMapCellSize / 2; }

// Drives HandleMapInput frame by frame, counting buttons and keys as the main loop's input update does.
class EditorToolsTest : public ::testing::Test {
protected:
    // The editor keeps its state in globals that every test in the process shares, so each one is
    // put back here; -1 stands for no brush and for no selection corner.
    void SetUp() override {
        BuildPalette();
        ClearEditMap();
        ClearClipboard();
        g_Brush.code = -1;
        g_EditTab = g_EditStage = g_EditFloor = 0;
        g_EditTool = kToolPen;
        g_SelStartX = g_SelStartY = g_SelEndX = g_SelEndY = -1;
        g_RightDragging = 0;
        // Zero undo counts and redo limits give every floor of every stage an empty history.
        std::fill(std::begin(g_UndoCount), std::end(g_UndoCount), 0);
        std::fill(std::begin(g_RedoLimit), std::end(g_RedoLimit), 0);
        // With every key counter at 0, the first frame a key is held gives it a count of 1, which
        // the tools read as a fresh press.
        std::fill(std::begin(g_EditKeyCount), std::end(g_EditKeyCount), 0);
        g_MouseLeft = g_MouseRight = 0;
    }

    // Each key listed in keys gets its counter raised by one and every other key drops to 0, and
    // the two mouse buttons work the same way. A count of 1 means pressed this frame and more than
    // 1 means held. In CtrlPress, for example, the counts run Ctrl 1, then Ctrl 2 with the key at
    // 1, then both 0.
    void Frame(int px, int py, bool left, bool right, std::initializer_list<int> keys = {}) {
        for (int k = 0; k < 256; ++k) {
            const bool held = std::find(keys.begin(), keys.end(), k) != keys.end();
            g_EditKeyCount[k] = held ? g_EditKeyCount[k] + 1 : 0;
        }
        g_MouseX = px;
        g_MouseY = py;
        g_MouseLeft = left ? g_MouseLeft + 1 : 0;
        g_MouseRight = right ? g_MouseRight + 1 : 0;
        // HandleMapInput reads the counters and pointer only after they are updated, as it does
        // after the main loop's input update.
        HandleMapInput();
    }
    void AtCell(int x, int y, bool left, bool right = false) {
        Frame(CellPixelX(x), CellPixelY(y), left, right);
    }
    // A pen or tool stroke on one cell: press, release.
    void Click(int x, int y) {
        // The press frame starts the stroke, and the release frame that follows ends it.
        AtCell(x, y, true);
        AtCell(x, y, false);
    }
    // The copy is made on the release frame, not while the button is held.
    void RightDrag(int fromX, int fromY, int toX, int toY) {
        AtCell(fromX, fromY, false, true);
        AtCell(toX, toY, false, true);
        AtCell(toX, toY, false, false);
    }
    // Left Ctrl held, then the key pressed and released with it.
    void CtrlPress(int key) {
        // The pointer sits at (600, 0), off the map. Ctrl goes down a frame before the key because
        // a key already held when Ctrl arrives does not act.
        Frame(600, 0, false, false, {kKeyLControl});
        Frame(600, 0, false, false, {kKeyLControl, key});
        Frame(600, 0, false, false);
    }
    // A fatal ASSERT here returns only from this helper, and the calling test goes on with
    // whatever brush was set before.
    void Pick(int code) {
        const PaletteEntry* entry = FindPaletteEntry(code);
        ASSERT_NE(entry, nullptr) << code;
        g_Brush.code = entry->code;
        std::memcpy(g_Brush.values, entry->values, sizeof(g_Brush.values));
        // Going back to the pen matters because a right-drag leaves the paste tool selected.
        g_EditTool = kToolPen;
    }
    // The reference follows g_EditStage and g_EditFloor, so tests that change those globals read
    // and write a different floor.
    static int& Cell(int layer, int x, int y) { return g_EditMap[g_EditStage][g_EditFloor][layer][x][y]; }
    static std::vector<int> FloorCopy() {
        // The whole floor is taken as one contiguous run of kEditFloorValues ints starting at
        // layer 0, cell (0, 0), so a single vector comparison checks every layer of every cell.
        const int* first = &CurrentEditFloor()[0][0][0];
        return std::vector<int>(first, first + kEditFloorValues);
    }
    static void FillCell(int x, int y, int value) {
        for (int layer = 0; layer < kEditLayerCount; ++layer) Cell(layer, x, y) = value;
    }
};

// Entries whose code is -1 are unused places in g_Palette and are skipped.
TEST_F(EditorToolsTest, PaletteSlotsAndValues) {
    int used = 0, perTab[kEditTabCount] = {};
    for (const PaletteEntry& entry : g_Palette) {
        if (entry.code == -1) continue;
        ++used;
        ++perTab[entry.tab];
    }
    EXPECT_EQ(used, 242);
    // The four tab counts add up to the 242 used entries (60 + 53 + 68 + 61).
    EXPECT_EQ(std::vector<int>(perTab, perTab + 4), (std::vector<int>{60, 53, 68, 61}));
    // Every entry has a slot of its own.
    int filledSlots = 0;
    for (int tab = 0; tab < kEditTabCount; ++tab)
        for (int c = 0; c < kPaletteColumns; ++c)
            for (int r = 0; r < kPaletteRows; ++r) filledSlots += PaletteSlotCode(tab, c, r) != -1;
    EXPECT_EQ(filledSlots, 242);

    struct Slot {
        int tab, column, row, code;
    };
    // The last four rows ask for tab 4, tab -1, column 12 and row 9, which are all outside the
    // grid, and PaletteSlotCode answers -1 for each.
    const Slot slots[] = {{0, 7, 0, 0},   {0, 6, 0, -1},  {0, 8, 1, 194},  {0, 5, 2, 38},   {0, 11, 6, 251},
                          {0, 0, 3, -1},  {1, 0, 1, 192}, {1, 8, 5, 69},   {1, 11, 8, 119}, {1, 2, 6, -1},
                          {2, 0, 2, 524}, {2, 0, 5, 556}, {2, 8, 5, -1},   {2, 0, 8, 588},  {3, 0, 4, 668},
                          {3, 0, 7, 716}, {3, 4, 1, 688}, {3, 11, 0, 639}, {3, 6, 0, -1},   {4, 0, 0, -1},
                          {-1, 0, 0, -1}, {0, 12, 0, -1}, {0, 0, 9, -1}};
    for (const Slot& s : slots)
        EXPECT_EQ(PaletteSlotCode(s.tab, s.column, s.row), s.code) << s.tab << s.column << s.row;

    struct Value {
        int code, layer, value;
    };
    // The link pairs hold 255 in the layer of the other kind: code 524 has a switch link of 62 and
    // a warp link of 255, and code 556 is the other way round.
    const Value values[] = {
        {0, EditPass, 255},       {0, EditGround, 0},       {4, EditPass, 0},
        {4, EditGround, 4},       {195, EditPass, 255},     {240, EditPass, 0},
        {48, EditObject, 48},     {48, EditGround, -1},     {524, EditSwitchLink, 62},
        {524, EditWarpLink, 255}, {556, EditWarpLink, 34},  {556, EditSwitchLink, 255},
        {588, EditTextPage, 13},  {588, EditTextCount, 1},  {668, EditEnemyWait, 96},
        {716, EditEnemyCtrl, 13}, {688, EditEnemyDir, 1},   {690, EditEnemyDir, 0},
        {695, EditEnemyDir, 7},   {627, EditEnemySpeed, 4}, {639, EditEnemySpeed, 16},
        {639, EditEnemyDir, -1},
    };
    for (const Value& v : values)
        EXPECT_EQ(g_Palette[v.code].values[v.layer], v.value) << v.code << " " << v.layer;

    // The names are compared byte for byte as C strings.
    EXPECT_STREQ(g_Palette[1].name, "壁(標準・明)");
    EXPECT_STREQ(g_Palette[4].name, "壁(標準・暗)");
    EXPECT_STREQ(g_Palette[219].name, "壁(拡張・4)");
    EXPECT_STREQ(g_Palette[80].name, "ベルト(下向き)");
    EXPECT_STREQ(g_Palette[119].name, "恒温チョコレート");
    // Codes without an entry give nullptr, whether negative, in a gap, or far past the table.
    for (int code : {-1, 8, 11, 151, 198, 256, 511, 536, 600, 768, 100000})
        EXPECT_EQ(FindPaletteEntry(code), nullptr) << code;
    // Codes with no palette entry, including negative ones, map to no image, which is -1.
    EXPECT_EQ(PaletteCodeImage(300), -1);
    EXPECT_EQ(PaletteCodeImage(-5), -1);
    EXPECT_EQ(PaletteCodeImage(768), -1);
}

TEST_F(EditorToolsTest, PenWritesOnlyTheBrushLayers) {
    struct Case {
        int code;
        std::vector<int> layers;
    };
    const Case cases[] = {
        {0, {EditPass, EditGround}},
        {4, {EditPass, EditGround}},
        {23, {EditObject}},
        {512, {EditSwitchLink, EditWarpLink}},
        {544, {EditSwitchLink, EditWarpLink}},
        {576, {EditTextPage, EditTextCount}},
        {624, {EditEnemySpeed}},
        {688, {EditEnemyDir}},
        {656, {EditEnemyWait}},
        {704, {EditEnemyCtrl}},
    };
    for (const Case& c : cases) {
        // Refilling the cell with 7 before each case separates the layers the brush writes from
        // those it leaves alone.
        FillCell(5, 5, 7);
        Pick(c.code);
        Click(5, 5);
        for (int layer = 0; layer < kEditLayerCount; ++layer) {
            const bool painted = std::count(c.layers.begin(), c.layers.end(), layer) != 0;
            EXPECT_EQ(Cell(layer, 5, 5), painted ? g_Palette[c.code].values[layer] : 7)
                << c.code << " " << layer;
        }
    }
    // The last link painted wins over the other kind.
    FillCell(6, 6, -1);
    Pick(544);
    Click(6, 6);
    Pick(512);
    Click(6, 6);
    EXPECT_EQ(Cell(EditSwitchLink, 6, 6), 50);
    EXPECT_EQ(Cell(EditWarpLink, 6, 6), 255);
    Pick(544);
    Click(6, 6);
    EXPECT_EQ(Cell(EditSwitchLink, 6, 6), 255);
    EXPECT_EQ(Cell(EditWarpLink, 6, 6), 10);
}

// A snapshot is taken at the press even though no brush is set, so this empty stroke still counts
// as one undo step.
TEST_F(EditorToolsTest, PenWithoutBrushChangesNothingButStillAddsAnUndoStep) {
    const std::vector<int> before = FloorCopy();
    Click(2, 2);
    EXPECT_EQ(FloorCopy(), before);
    EXPECT_EQ(g_UndoCount[0], 1);
    // This write comes after the stroke, so it is not in the snapshot, and undo wipes it: undo
    // puts back the whole floor, not only the stroke's cells.
    Cell(EditObject, 2, 2) = 54;
    CtrlPress(kKeyZ);
    EXPECT_EQ(FloorCopy(), before);
}

// Tab 0 clears pass and ground, tab 1 objects, tab 2 the link and text layers, and tab 3 the four
// enemy layers.
TEST_F(EditorToolsTest, EraserClearsTheLayersOfTheShownTab) {
    const std::vector<int> tabLayers[4] = {{EditPass, EditGround},
                                           {EditObject},
                                           {EditSwitchLink, EditWarpLink, EditTextPage, EditTextCount},
                                           {EditEnemyDir, EditEnemySpeed, EditEnemyWait, EditEnemyCtrl}};
    for (int tab = 0; tab < kEditTabCount; ++tab) {
        // The cell is refilled on each pass because the previous tab's erase left some of its
        // layers at -1.
        FillCell(9, 3, 7);
        g_EditTab = tab;
        g_EditTool = kToolEraser;
        Click(9, 3);
        for (int layer = 0; layer < kEditLayerCount; ++layer) {
            const bool erased = std::count(tabLayers[tab].begin(), tabLayers[tab].end(), layer) != 0;
            EXPECT_EQ(Cell(layer, 9, 3), erased ? -1 : 7) << tab << " " << layer;
        }
    }
}

TEST_F(EditorToolsTest, RightDragCopiesTheShownTabAndPasteIsCutAtTheFieldEdge) {
    g_EditTab = 1;
    for (int x = 1; x <= 3; ++x)
        for (int y = 4; y <= 6; ++y) {
            Cell(EditObject, x, y) = 10 * x + y;
            Cell(EditGround, x, y) = 99;  // another tab's layer: not copied
        }
    Cell(EditObject, 2, 5) = -1;  // empty in the copy: leaves its target alone
    // The drag runs from (3,4) to (1,6), and the corners are stored smallest first as (1,4) to
    // (3,6). The clipboard is indexed [layer][dx][dy] from the start corner, so [0][0] is cell
    // (1,4), which holds 14, and [2][2] is cell (3,6), which holds 36.
    RightDrag(3, 4, 1, 6);
    EXPECT_EQ(g_SelStartX, 1);
    EXPECT_EQ(g_SelStartY, 4);
    EXPECT_EQ(g_SelEndX, 3);
    EXPECT_EQ(g_SelEndY, 6);
    EXPECT_EQ(g_EditTool, kToolPaste);
    EXPECT_EQ(g_RightDragging, 0);
    EXPECT_EQ(g_Clipboard[EditObject][0][0], 14);
    EXPECT_EQ(g_Clipboard[EditObject][2][2], 36);
    EXPECT_EQ(g_Clipboard[EditGround][0][0], -1);

    g_EditTab = 0;  // the tab shown at the paste does not matter
    for (int x = 12; x < 16; ++x)
        for (int y = 12; y < 16; ++y) FillCell(x, y, 5);
    // The paste puts the copy's top-left corner on (14,14). Only a 2x2 part of the 3x3 copy fits
    // before the field's last column and row, 15.
    Click(14, 14);
    for (int x = 12; x < 16; ++x)
        for (int y = 12; y < 16; ++y) {
            // (15, 15) takes the copy's (1, 1), which was empty, so it keeps its value.
            const bool written = x >= 14 && y >= 14 && !(x == 15 && y == 15);
            // The copy's offset x-14 maps back to source column x-13, and y-14 to source row y-10.
            // For example, (15,14) takes the source cell (2,4), which is 10*2+4 = 24.
            const int expected = written ? 10 * (x - 13) + (y - 10) : 5;
            EXPECT_EQ(Cell(EditObject, x, y), expected) << x << "," << y;
            EXPECT_EQ(Cell(EditGround, x, y), 5);
        }
    // Nothing wrapped round to column or row 0.
    EXPECT_EQ(Cell(EditObject, 0, 0), -1);
}

// The drag begins off the map, so no start corner is recorded. The release then sets the start to
// (0,0), the floor's corner.
TEST_F(EditorToolsTest, DragFromOffTheMapBeforeAnyCornerIsCutToTheFloor) {
    g_EditTab = 1;
    Cell(EditObject, 0, 0) = 54;
    Cell(EditObject, 1, 1) = 55;
    Frame(600, 100, false, true);  // goes down off the map: no start corner yet
    AtCell(1, 1, false, true);
    AtCell(1, 1, false, false);
    EXPECT_EQ(g_SelStartX, 0);
    EXPECT_EQ(g_SelStartY, 0);
    EXPECT_EQ(g_SelEndX, 1);
    EXPECT_EQ(g_SelEndY, 1);
    EXPECT_EQ(g_Clipboard[EditObject][0][0], 54);
    EXPECT_EQ(g_Clipboard[EditObject][1][1], 55);
    // The paste at (15,15) gets the copy's (0,0), which came from cell (0,0) and holds 54.
    Click(15, 15);
    EXPECT_EQ(Cell(EditObject, 15, 15), 54);
}

TEST_F(EditorToolsTest, ReleaseOffTheMapCopiesWhenThePointerComesBack) {
    g_EditTab = 1;
    Cell(EditObject, 4, 4) = 23;
    AtCell(2, 2, false, true);
    // Releasing the button off the map leaves the drag open, with no copy made and the pen still
    // the tool.
    Frame(700, 300, false, false);
    EXPECT_EQ(g_RightDragging, 1);
    EXPECT_EQ(g_EditTool, kToolPen);
    // The copy is made once the pointer is back over cell (4,4). That cell is dx 2, dy 2 from the
    // start at (2,2), so clipboard [2][2] holds the 23 stored there.
    AtCell(4, 4, false, false);
    EXPECT_EQ(g_SelEndX, 4);
    EXPECT_EQ(g_EditTool, kToolPaste);
    EXPECT_EQ(g_Clipboard[EditObject][2][2], 23);
}

TEST_F(EditorToolsTest, StrokesUndoAndRedoInOrder) {
    Pick(54);
    g_EditTab = 1;
    std::vector<std::vector<int>> before;
    // The first stroke sweeps five cells with one press.
    before.push_back(FloorCopy());
    // The button stays held across all five frames, so the five cells make up one stroke and one
    // undo step.
    for (int x = 0; x < 5; ++x) AtCell(x, 0, true);
    AtCell(4, 0, false);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Cell(EditObject, x, 0), 54);
    before.push_back(FloorCopy());
    Click(0, 1);
    before.push_back(FloorCopy());
    Click(0, 2);
    const std::vector<int> afterLast = FloorCopy();

    for (int i = 2; i >= 0; --i) {
        CtrlPress(kKeyZ);
        EXPECT_EQ(FloorCopy(), before[i]) << i;
    }
    // A fourth undo with nothing left keeps the floor as it is, and the next redo still starts
    // from stroke 0.
    CtrlPress(kKeyZ);
    EXPECT_EQ(FloorCopy(), before[0]);
    CtrlPress(kKeyY);
    EXPECT_EQ(FloorCopy(), before[1]);
    CtrlPress(kKeyY);
    EXPECT_EQ(FloorCopy(), before[2]);
    CtrlPress(kKeyY);  // the latest stroke comes back too
    EXPECT_EQ(FloorCopy(), afterLast);
    // A redo past the newest step also leaves the floor unchanged.
    CtrlPress(kKeyY);
    EXPECT_EQ(FloorCopy(), afterLast);
    // Undo and redo go on moving through the same range.
    CtrlPress(kKeyZ);
    EXPECT_EQ(FloorCopy(), before[2]);
    CtrlPress(kKeyY);
    EXPECT_EQ(FloorCopy(), afterLast);

    // A new stroke after undoing cuts the redo range.
    CtrlPress(kKeyZ);
    // A stroke made after undoing ends the redo range, so the Ctrl+Y that follows changes nothing.
    Click(9, 9);
    const std::vector<int> afterNew = FloorCopy();
    CtrlPress(kKeyY);
    EXPECT_EQ(FloorCopy(), afterNew);
}

// Past 64 strokes the oldest snapshots go, one per stroke: each of the 64 undo steps left shows the floor
// as it was before its own stroke, and each redo the floor after it.
TEST_F(EditorToolsTest, UndoKeepsSixtyFourSnapshotsPerFloor) {
    Pick(54);
    // 70 strokes against a depth of 64 means kOldestKept is 6. The cells run stroke % 16, stroke /
    // 16, so stroke 69 paints (5,4) and every stroke changes a different cell.
    constexpr int kStrokes = 70;
    std::vector<std::vector<int>> before;  // the floor before each stroke
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
        before.push_back(FloorCopy());
        Click(stroke % 16, stroke / 16);
        // The check is made after every stroke, so the count can never pass the depth even for a
        // moment.
        ASSERT_LE(g_UndoCount[0], kUndoDepth);
    }
    const std::vector<int> afterAll = FloorCopy();
    EXPECT_EQ(g_UndoCount[0], kUndoDepth);
    constexpr int kOldestKept = kStrokes - kUndoDepth;
    for (int stroke = kStrokes - 1; stroke >= kOldestKept; --stroke) {
        CtrlPress(kKeyZ);
        ASSERT_EQ(FloorCopy(), before[stroke]) << "undo to before stroke " << stroke;
    }
    CtrlPress(kKeyZ);
    EXPECT_EQ(FloorCopy(), before[kOldestKept]);
    EXPECT_EQ(g_UndoCount[0], 0);
    // With the store full, all 64 strokes still redo, the latest included.
    for (int stroke = kOldestKept; stroke < kStrokes; ++stroke) {
        CtrlPress(kKeyY);
        const std::vector<int>& after = stroke + 1 < kStrokes ? before[stroke + 1] : afterAll;
        ASSERT_EQ(FloorCopy(), after) << "redo of stroke " << stroke;
    }
    // A stroke now drops the oldest snapshot and keeps the rest.
    Click(15, 15);
    EXPECT_EQ(g_UndoCount[0], kUndoDepth);
    CtrlPress(kKeyZ);
    EXPECT_EQ(FloorCopy(), afterAll);
    CtrlPress(kKeyZ);
    EXPECT_EQ(FloorCopy(), before[kStrokes - 1]);
}

TEST_F(EditorToolsTest, EachFloorHasItsOwnHistory) {
    Pick(54);
    g_EditStage = 3;
    g_EditFloor = 1;
    Click(1, 1);
    g_EditFloor = 0;
    Cell(EditObject, 2, 2) = 55;
    CtrlPress(kKeyZ);
    // Floor 0 of stage 3 has no history of its own, so the undo leaves the 55 in place.
    EXPECT_EQ(Cell(EditObject, 2, 2), 55);
    g_EditStage = 4;
    g_EditFloor = 1;
    // Stage 4, floor 1 has no history either. The check on stage 3 afterwards shows this undo did
    // not take back stage 3's stroke on the same floor number.
    CtrlPress(kKeyZ);
    g_EditStage = 3;
    EXPECT_EQ(Cell(EditObject, 1, 1), 54);
    CtrlPress(kKeyZ);
    EXPECT_EQ(Cell(EditObject, 1, 1), -1);
}

TEST_F(EditorToolsTest, UndoKeysActOnceOnTheLeftCtrlChord) {
    Pick(54);
    Click(1, 1);
    Click(2, 2);
    // Right Ctrl is not Ctrl.
    Frame(600, 0, false, false, {kKeyRControl, kKeyZ});
    EXPECT_EQ(Cell(EditObject, 2, 2), 54);
    Frame(600, 0, false, false);
    // Ctrl going down while Z is held does nothing.
    Frame(600, 0, false, false, {kKeyZ});
    // Z's count is already 2 when Ctrl's is 1, so no fresh Z press happens under Ctrl.
    Frame(600, 0, false, false, {kKeyZ, kKeyLControl});
    EXPECT_EQ(Cell(EditObject, 2, 2), 54);
    Frame(600, 0, false, false);
    // Holding the chord undoes once; over the map or not.
    Frame(CellPixelX(8), CellPixelY(8), false, false, {kKeyLControl, kKeyZ});
    Frame(CellPixelX(8), CellPixelY(8), false, false, {kKeyLControl, kKeyZ});
    EXPECT_EQ(Cell(EditObject, 2, 2), -1);
    EXPECT_EQ(Cell(EditObject, 1, 1), 54);
    Frame(600, 0, false, false);
    // This undoes the first stroke, which leaves no undo steps.
    CtrlPress(kKeyZ);
    EXPECT_EQ(g_UndoCount[0], 0);
    // Z and Y on one frame: undo (nothing left), then redo to the floor before the second stroke.
    Frame(600, 0, false, false, {kKeyLControl, kKeyZ, kKeyY});
    EXPECT_EQ(g_UndoCount[0], 1);
    EXPECT_EQ(Cell(EditObject, 1, 1), 54);
    EXPECT_EQ(Cell(EditObject, 2, 2), -1);
}

TEST_F(EditorToolsTest, OffTheMapNoToolActsAndNoSnapshotIsTaken) {
    Pick(54);
    // At these two points the left button counts 1 and then 2 off the map, so the cursor stays at
    // -1 and no snapshot is taken.
    Frame(512, 300, true, false);
    Frame(300, 87, true, false);
    EXPECT_EQ(g_EditCursorX, -1);
    EXPECT_EQ(g_EditCursorY, -1);
    EXPECT_EQ(g_UndoCount[0], 0);
    // The left count is 3 here, not a fresh press, so the pen writes but no undo step is started.
    AtCell(15, 0, true);  // the button still held when the pointer comes in: the pen acts
    EXPECT_EQ(Cell(EditObject, 15, 0), 54);
    EXPECT_EQ(g_UndoCount[0], 0);
    // Tools called with the cursor off the map write nothing.
    g_EditCursorX = -1;
    g_EditCursorY = 3;
    const std::vector<int> before = FloorCopy();
    PaintCell();
    EraseCell();
    PasteSelection();
    EXPECT_EQ(FloorCopy(), before);
}

TEST(EditorStartUpTest, InitEditorAndTheInputCountersInTheMainLoop) {
    HeadlessReleaseAllKeys();
    // The third argument is a button mask. In this test 1 sets only the left button, 2 only the
    // right, and 3 both.
    HeadlessSetMouse(0, 0, 0);
    // The counters go on from what an earlier test in this process left; the loop must count from 0.
    std::fill(std::begin(g_EditKeyCount), std::end(g_EditKeyCount), 0);
    g_MouseLeft = 0;
    g_MouseRight = 0;
    // After the game starts up, every edit cell is -1, no brush is picked, the palette is built
    // and the editor's images are loaded.
    HeadlessGame game(RepoDataDir());
    const int* first = &g_EditMap[0][0][0][0][0];
    EXPECT_TRUE(std::all_of(first, first + sizeof(g_EditMap) / sizeof(int), [](int v) { return v == -1; }));
    EXPECT_EQ(g_Brush.code, -1);
    EXPECT_EQ(PaletteSlotCode(1, 0, 1), 192);
    EXPECT_NE(g_EditBackImage, -1);
    EXPECT_NE(g_EditIcon[255], -1);
    EXPECT_NE(g_TabImage[3], -1);
    // Code 512 is drawn with edit icon 0.
    EXPECT_EQ(PaletteCodeImage(512), g_EditIcon[0]);

    HeadlessSetKey(kKeyLControl, true);
    HeadlessSetMouse(123, 456, 3);
    // Three passes of the main loop with Ctrl and both buttons held bring each of those counters
    // to 3.
    game.RunPasses(3);
    EXPECT_EQ(g_EditKeyCount[kKeyLControl], 3);
    EXPECT_EQ(g_EditKeyCount[kKeyRControl], 0);
    EXPECT_EQ(g_MouseX, 123);
    EXPECT_EQ(g_MouseY, 456);
    EXPECT_EQ(g_MouseLeft, 3);
    EXPECT_EQ(g_MouseRight, 3);
    HeadlessSetMouse(10, 20, 2);
    // With mask 2, the left counter drops to 0 and the right one goes on to 4.
    game.RunPass();
    EXPECT_EQ(g_MouseLeft, 0);
    EXPECT_EQ(g_MouseRight, 4);
    HeadlessReleaseAllKeys();
    HeadlessSetMouse(10, 20, 1);
    game.RunPass();
    EXPECT_EQ(g_EditKeyCount[kKeyLControl], 0);
    EXPECT_EQ(g_MouseLeft, 1);
    EXPECT_EQ(g_MouseRight, 0);
}

}  // namespace
