// The editor's palette: 242 entries on four tabs of 12 x 9 slots, indexed by tile code 0..767.
#pragma once

#include "editor/edit_model.h"

constexpr int kPaletteSize = 768;
constexpr int kPaletteColumns = 12;
constexpr int kPaletteRows = 9;
constexpr int kPaletteNameSize = 32;
// Codes 512..767 are pictured by the editor's own icon sheet.
constexpr int kEditIconBase = 512;

struct PaletteEntry {
    int code;                     // == index in g_Palette; -1 for an empty entry
    char name[kPaletteNameSize];  // CP932 label, NUL-terminated
    int tab;                      // 0 ground and walls, 1 objects, 2 links and texts, 3 enemy settings
    int column;                   // 0..11
    int row;                      // 0..8
    int values[kEditLayerCount];  // per editor layer; -1 leaves the layer of the cell unchanged
};

struct Brush {
    int code;  // -1 while no entry has been picked
    int values[kEditLayerCount];
};

extern PaletteEntry g_Palette[kPaletteSize];
// The code shown in each slot, -1 for an empty slot: g_PaletteSlot[tab][column][row].
extern int g_PaletteSlot[kEditTabCount][kPaletteColumns][kPaletteRows];
extern Brush g_Brush;

// Fills g_Palette, then the slot lookup.
void BuildPalette();
// Rebuilds g_PaletteSlot from g_Palette; entries whose slot lies outside the tabs are left out.
void BuildPaletteLookup();

// The entry of a code, nullptr for a code outside 0..767 or not on the palette.
const PaletteEntry* FindPaletteEntry(int code);
// The code in a slot, -1 for an empty slot or a position outside the tabs.
int PaletteSlotCode(int tab, int column, int row);
