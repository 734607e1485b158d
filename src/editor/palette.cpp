/*
 * Builds the palette: g_Palette holds one entry per code with its name, tab, slot and the layer
 * values a brush copies, and g_PaletteSlot maps a tab, column and row back to a code. BuildPalette
 * resets every entry to code -1 with all values kEditUnset, fills the four tabs and then builds
 * the lookup, which has to be rebuilt whenever entries change. Placing the same code twice
 * overwrites the earlier name and slot. FindPaletteEntry gives nullptr and PaletteSlotCode gives
 * -1 for anything out of range or unplaced, and the screen code relies on both.
 */
#include "editor/palette.h"

#include <cstdio>

PaletteEntry g_Palette[kPaletteSize];
int g_PaletteSlot[kEditTabCount][kPaletteColumns][kPaletteRows];
// The brush starts with no code, and its values start at zero rather than kEditUnset until a slot
// is picked.
Brush g_Brush = {-1, {}};

namespace {

enum PaletteTab { kTabGround = 0, kTabObjects = 1, kTabLinks = 2, kTabEnemy = 3 };

// Values written to the pass layer: 255 for floors and 0 for walls.
constexpr int kFloorPass = 255;
constexpr int kWallPass = 0;
// A switch link clears the warp link and the other way round.
constexpr int kNoLink = 255;

struct PlacedObject {
    int column;
    int row;
    int code;
    const char* name;
};

// Each object's object-layer value is its own code; column and row give its slot on the objects
// tab.
constexpr PlacedObject kObjects[] = {
    {0, 0, 23, "スイッチ(赤色)"},
    {1, 0, 25, "スイッチ(青色)"},
    {2, 0, 39, "スイッチ(緑色)"},
    {3, 0, 41, "スイッチ(黄色)"},
    {4, 0, 27, "スイッチ(茶色)"},
    {0, 1, 192, "感圧板(紫色)"},
    {0, 2, 128, "レーザ(上向き)"},
    {1, 2, 144, "レーザ(右向き)"},
    {2, 2, 160, "レーザ(下向き)"},
    {3, 2, 176, "レーザ(左向き)"},
    {0, 3, 84, "敵(下向き)"},
    {1, 3, 85, "敵(上向き)"},
    {2, 3, 86, "敵(右向き)"},
    {3, 3, 87, "敵(左向き)"},
    {0, 4, 180, "ワープ(赤色)"},
    {1, 4, 148, "ワープ(青色)"},
    {2, 4, 132, "ワープ(緑色)"},
    {3, 4, 164, "ワープ(黄色)"},
    // 48 and 68 carry upward; their labels have always read as the downward belts.
    {0, 5, 48, "ベルト(下向き)"},
    {1, 5, 64, "ベルト(右向き)"},
    {2, 5, 80, "ベルト(下向き)"},
    {3, 5, 96, "ベルト(左向き)"},
    {5, 5, 68, "ベルト(下・停)"},
    {6, 5, 71, "ベルト(右・停)"},
    {7, 5, 70, "ベルト(下・停)"},
    {8, 5, 69, "ベルト(左・停)"},
    {0, 6, 52, "穴(開)"},
    {1, 6, 53, "穴(閉)"},
    {3, 6, 54, "ブロック"},
    {4, 6, 55, "ブロック・動"},
    {0, 7, 10, "ドア(縦・閉)"},
    {1, 7, 12, "ドア(縦・開)"},
    {2, 7, 7, "ドア(横・閉)"},
    {3, 7, 9, "ドア(横・開)"},
    {4, 7, 112, "ドア(右・閉)"},
    {5, 7, 114, "ドア(右・開)"},
    {6, 7, 115, "ドア(左・閉)"},
    {7, 7, 117, "ドア(左・開)"},
    {8, 7, 138, "ドア(上・閉)"},
    {9, 7, 140, "ドア(上・開)"},
    {10, 7, 141, "ドア(下・閉)"},
    {11, 7, 143, "ドア(下・開)"},
    {0, 8, 90, "ポーション(光)"},
    {1, 8, 89, "ポーション(動)"},
    {2, 8, 88, "ポーション(残機)"},
    {4, 8, 91, "暗闇"},
    {5, 8, 104, "暗闇・完全"},
    {6, 8, 100, "半導体プリン"},
    {7, 8, 101, "ポリカステラ"},
    {8, 8, 102, "メビウススルメ"},
    {9, 8, 103, "超電導消しゴム"},
    {10, 8, 118, "DNAキーホルダー"},
    {11, 8, 119, "恒温チョコレート"},
};

// Lighter standard walls; the other standard walls are the darker ones.
bool IsBrightStandardWall(int code) {
    // Any code not listed here gets the darker wall label.
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 17:
        case 18:
        case 19:
        case 20:
        case 33:
        case 34:
        case 35:
        case 36:
            return true;
        default:
            return false;
    }
}

// The entry of code, filled with its label and slot; nullptr for a code outside the palette.
PaletteEntry* Place(int code, const char* name, int tab, int column, int row) {
    // An out-of-range code gives nullptr; PlaceGround and PlaceOne then skip it, but BuildLinkTab
    // uses the result unchecked, so its codes 512..599 must stay below kPaletteSize.
    if (code < 0 || code >= kPaletteSize) return nullptr;
    PaletteEntry& entry = g_Palette[code];
    entry.code = code;
    // Names longer than the entry's buffer are cut to fit.
    std::snprintf(entry.name, sizeof(entry.name), "%s", name);
    entry.tab = tab;
    entry.column = column;
    entry.row = row;
    return &entry;
}

void PlaceGround(int code, const char* name, int column, int row, int pass) {
    PaletteEntry* entry = Place(code, name, kTabGround, column, row);
    if (entry == nullptr) return;
    entry->values[EditPass] = pass;
    // A ground entry paints its own code into the ground layer along with its pass value.
    entry->values[EditGround] = code;
}

void PlaceOne(int code, const char* name, int tab, int column, int row, int layer, int value) {
    PaletteEntry* entry = Place(code, name, tab, column, row);
    if (entry != nullptr) entry->values[layer] = value;
}

void BuildGroundTab() {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Codes 1..6, 17..22 and 33..38; for example row 1, column 2 gives 19.
            const int code = 16 * row + column + 1;
            PlaceGround(code, IsBrightStandardWall(code) ? "壁(標準・明)" : "壁(標準・暗)", column, row,
                        kWallPass);
        }
    }
    const char* const standardFloors[3] = {"床(標準・1)", "床(標準・2)", "床(標準・3)"};
    const int standardFloorCodes[3] = {0, 16, 32};
    const char* const extendedFloors[3] = {"床(拡張・1)", "床(拡張・2)", "床(拡張・3)"};
    const int extendedFloorCodes[3] = {195, 194, 196};
    for (int row = 0; row < 3; ++row) {
        PlaceGround(standardFloorCodes[row], standardFloors[row], 7, row, kFloorPass);
        PlaceGround(extendedFloorCodes[row], extendedFloors[row], 8, row, kFloorPass);
    }
    const char* const extendedWalls[4] = {"壁(拡張・1)", "壁(拡張・2)", "壁(拡張・3)", "壁(拡張・4)"};
    for (int row = 4; row <= 6; ++row) {
        for (int column = 0; column < kPaletteColumns; ++column) {
            // Codes 208 to 251; for example row 6, column 5 gives 245. Each group of three columns
            // shares a label, so column / 3 must stay below 4, which holds for up to 12 columns.
            PlaceGround(208 + 16 * (row - 4) + column, extendedWalls[column / 3], column, row, kWallPass);
        }
    }
}

void BuildObjectTab() {
    for (const PlacedObject& object : kObjects) {
        PlaceOne(object.code, object.name, kTabObjects, object.column, object.row, EditObject, object.code);
    }
}

void BuildLinkTab() {
    for (int k = 0; k < 24; ++k) {
        // Switch links 512..535 on rows 1 and 2 set switch values 50..73 and clear the warp link;
        // k 13 gives column 1, row 2, value 63.
        PaletteEntry* entry = Place(512 + k, "スイッチリンク", kTabLinks, k % 12, 1 + k / 12);
        entry->values[EditSwitchLink] = 50 + k;
        entry->values[EditWarpLink] = kNoLink;
    }
    for (int k = 0; k < 20; ++k) {
        // Warp links 544..563 on rows 4 and 5 take even values 10..48; k 5 gives 20, which the map
        // view draws as icon 37.
        PaletteEntry* entry = Place(544 + k, "ワープリンク", kTabLinks, k % 12, 4 + k / 12);
        entry->values[EditSwitchLink] = kNoLink;
        entry->values[EditWarpLink] = 10 + 2 * k;
    }
    for (int k = 0; k < 24; ++k) {
        // Texts 576..599 on rows 7 and 8 set pages 1..24, each with a read count of 1.
        PaletteEntry* entry = Place(576 + k, "テキスト", kTabLinks, k % 12, 7 + k / 12);
        entry->values[EditTextPage] = k + 1;
        entry->values[EditTextCount] = 1;
    }
}

void BuildEnemyTab() {
    const int speeds[5] = {1, 2, 4, 8, 16};
    for (int i = 0; i < 5; ++i) {
        // The code is 623 plus the speed, which gives 624, 625, 627, 631 and 639 in columns 7..11
        // of row 0.
        PlaceOne(623 + speeds[i], "敵・スピード", kTabEnemy, 7 + i, 0, EditEnemySpeed, speeds[i]);
    }
    // Shown up, right, down, left; the route commands number them down, up, right, left.
    const int directions[4] = {1, 2, 0, 3};
    // Codes 688..691 are the straight directions and 692..695 are the corner turns, route commands
    // 4..7.
    for (int i = 0; i < 4; ++i) {
        PlaceOne(688 + i, "敵・方向", kTabEnemy, 4 + i, 1, EditEnemyDir, directions[i]);
        PlaceOne(692 + i, "敵・方向・折", kTabEnemy, 8 + i, 1, EditEnemyDir, 4 + i);
    }
    for (int k = 0; k < 24; ++k) {
        // Waits 656..679 set 0..184 in steps of 8, so k matches map icon 144 + k; control links
        // 704..727 set 1..24.
        PlaceOne(656 + k, "敵・ウェイト", kTabEnemy, k % 12, 3 + k / 12, EditEnemyWait, 8 * k);
        PlaceOne(704 + k, "敵・制御リンク", kTabEnemy, k % 12, 6 + k / 12, EditEnemyCtrl, k + 1);
    }
}

}  // namespace

void BuildPalette() {
    // Every entry is reset first, so a code no tab places reports -1 and FindPaletteEntry rejects
    // it.
    for (PaletteEntry& entry : g_Palette) {
        entry.code = -1;
        for (int& value : entry.values) value = kEditUnset;
    }
    BuildGroundTab();
    BuildObjectTab();
    BuildLinkTab();
    BuildEnemyTab();
    // The lookup is built last, so every slot reflects the final entries.
    BuildPaletteLookup();
}

void BuildPaletteLookup() {
    for (auto& tab : g_PaletteSlot) {
        for (auto& column : tab) {
            for (int& slot : column) slot = -1;
        }
    }
    for (int i = 0; i < kPaletteSize; ++i) {
        const PaletteEntry& entry = g_Palette[i];
        // Unplaced codes and entries whose slot lies outside the grid never appear; when two
        // entries share a slot, the higher code wins because the loop counts up.
        if (entry.code == -1) continue;
        if (entry.tab < 0 || entry.tab >= kEditTabCount || entry.column < 0 ||
            entry.column >= kPaletteColumns || entry.row < 0 || entry.row >= kPaletteRows) {
            continue;
        }
        g_PaletteSlot[entry.tab][entry.column][entry.row] = i;
    }
}

const PaletteEntry* FindPaletteEntry(int code) {
    // A code of -1 marks an entry no tab placed.
    if (code < 0 || code >= kPaletteSize || g_Palette[code].code == -1) return nullptr;
    return &g_Palette[code];
}

int PaletteSlotCode(int tab, int column, int row) {
    if (tab < 0 || tab >= kEditTabCount || column < 0 || column >= kPaletteColumns || row < 0 ||
        row >= kPaletteRows) {
        return -1;
    }
    return g_PaletteSlot[tab][column][row];
}
