// "image/map.png": one 32 x 32 picture per tile code. The table below is the map from code to picture;
// codes that no stage, object or palette uses stay transparent (255 above all: the empty cell).
#include "tile_sheet.h"

#include <functional>

#include "sprites.h"
#include "tiles.h"

namespace {

// One row of the table: the tile code, its description for listings, and the function that paints
// its cell.
struct TileEntry {
    int code;
    const char* what;
    std::function<void(Canvas&)> paint;
};

Color Hex(uint32_t rgb) { return Color::Hex(rgb); }

// The table is rebuilt on every call. PaintTileSheet and TileDescriptions each build their own
// copy, so both see the same codes in the same order.
std::vector<TileEntry> BuildTable() {
    std::vector<TileEntry> table;
    auto add = [&](int code, const char* what, std::function<void(Canvas&)> paint) {
        table.push_back({code, what, std::move(paint)});
    };
    // Ground: floors.
    add(0, "standard floor 1 (grey lab tiles)", [](Canvas& t) { PaintFloor(t, 0); });
    add(16, "standard floor 2 (blue checker)", [](Canvas& t) { PaintFloor(t, 1); });
    add(32, "standard floor 3 (beige linoleum)", [](Canvas& t) { PaintFloor(t, 2); });
    add(195, "extended floor 1 (diamond plate)", [](Canvas& t) { PaintFloor(t, 3); });
    add(194, "extended floor 2 (green panel floor; also a pressure plate in the object layer)",
        [](Canvas& t) { PaintFloor(t, 4); });
    add(196, "extended floor 3 (circuit floor; also a pressure plate in the object layer)",
        [](Canvas& t) { PaintFloor(t, 5); });
    // Ground: standard walls, light and dark, each code its own surface detail.
    const int light[] = {1, 2, 3, 17, 18, 19, 20, 33, 34, 35, 36};
    for (int i = 0; i < 11; ++i) {
        int decor = i % 9;
        add(light[i], "standard wall, light", [decor](Canvas& t) { PaintWall(t, 0, decor); });
    }
    const int dark[] = {4, 5, 6, 21, 22, 37, 38};
    for (int i = 0; i < 7; ++i) {
        // (2i + 1) % 9 gives 1, 3, 5, 7, 0, 2, 4: seven different details for the seven dark
        // walls.
        int decor = (i * 2 + 1) % 9;
        add(dark[i], "standard wall, dark", [decor](Canvas& t) { PaintWall(t, 1, decor); });
    }
    // Ground: extended walls, four sets of nine (clean room, storage wood, machine green, glass violet).
    static const char* kSets[4] = {"extended wall 1 (clean room)", "extended wall 2 (storage crates)",
                                   "extended wall 3 (machinery)", "extended wall 4 (violet lab glass)"};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 12; ++col) {
            // Codes 208 to 251 fill three sheet rows of twelve cells; each row splits into four
            // sets of three columns. Example: code 229 is row 1, column 5, so set 1 and decor 3 +
            // 2 = 5.
            int set = col / 3, decor = row * 3 + col % 3;
            add(208 + 16 * row + col, kSets[set], [set, decor](Canvas& t) { PaintWall(t, 2 + set, decor); });
        }
    // Belts: running frames per direction, then the stopped pictures.
    static const int kBeltBase[4] = {48, 64, 80, 96};  // up, right, down, left
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 4; ++f)
            add(kBeltBase[d] + f, "belt running (frame)", [d, f](Canvas& t) { PaintBelt(t, d, f); });
    // The stopped belts take codes 68 to 71, next to the right belt's frames 64 to 67. Their
    // direction order is up, left, down, right, not the up, right, down, left order of kBeltBase.
    add(68, "belt up, stopped", [](Canvas& t) { PaintBelt(t, 0, -1); });
    add(69, "belt left, stopped", [](Canvas& t) { PaintBelt(t, 3, -1); });
    add(70, "belt down, stopped", [](Canvas& t) { PaintBelt(t, 2, -1); });
    add(71, "belt right, stopped", [](Canvas& t) { PaintBelt(t, 1, -1); });
    // Switches off and on.
    struct SwitchColor {
        int code;
        uint32_t rgb;
        const char* what;
    };
    static const SwitchColor kSwitches[5] = {{23, 0xE83C3C, "red switch"},
                                             {25, 0x3C74E8, "blue switch"},
                                             {27, 0x9A6636, "brown switch"},
                                             {39, 0x3CC850, "green switch"},
                                             {41, 0xF0D030, "yellow switch"}};
    for (const SwitchColor& s : kSwitches) {
        Color c = Hex(s.rgb);
        add(s.code, s.what, [c](Canvas& t) { PaintSwitch(t, c, false); });
        // The off picture takes the listed code and the on picture the next one, so each switch
        // uses two consecutive codes.
        add(s.code + 1, s.what, [c](Canvas& t) { PaintSwitch(t, c, true); });
    }
    // Doors: closed, middle and open pictures of the six kinds.
    static const int kDoorBase[6] = {7, 10, 112, 115, 138, 141};
    static const char* kDoorNames[6] = {"door, purple pair parting sideways",
                                        "door, purple pair parting up and down",
                                        "door, blue, sliding right",
                                        "door, red, sliding left",
                                        "door, blue, sliding up",
                                        "door, red, sliding down"};
    for (int k = 0; k < 6; ++k)
        for (int f = 0; f < 3; ++f)
            add(kDoorBase[k] + f, kDoorNames[k], [k, f](Canvas& t) { PaintDoor(t, k, f); });
    add(52, "hole, open", [](Canvas& t) { PaintHole(t, true); });
    add(53, "hole, closed", [](Canvas& t) { PaintHole(t, false); });
    add(54, "fixed block", [](Canvas& t) { PaintBlock(t, SlimeKind::kNormal, 3); });
    add(55, "pushable block", [](Canvas& t) { PaintBlock(t, SlimeKind::kMovable, 3); });
    // The enemy's view: near and far cells in each direction.
    add(56, "enemy view, far cell looking left", [](Canvas& t) { PaintEnemyView(t, 3, true); });
    add(57, "enemy view, near cell looking left", [](Canvas& t) { PaintEnemyView(t, 3, false); });
    add(58, "enemy view, near cell looking down", [](Canvas& t) { PaintEnemyView(t, 0, false); });
    add(59, "enemy view, far cell looking up", [](Canvas& t) { PaintEnemyView(t, 1, true); });
    add(72, "enemy view, near cell looking right", [](Canvas& t) { PaintEnemyView(t, 2, false); });
    add(73, "enemy view, far cell looking right", [](Canvas& t) { PaintEnemyView(t, 2, true); });
    add(74, "enemy view, far cell looking down", [](Canvas& t) { PaintEnemyView(t, 0, true); });
    add(75, "enemy view, near cell looking up", [](Canvas& t) { PaintEnemyView(t, 1, false); });
    add(84, "enemy facing down", [](Canvas& t) { PaintEnemy(t, 0); });
    add(85, "enemy facing up", [](Canvas& t) { PaintEnemy(t, 1); });
    add(86, "enemy facing right", [](Canvas& t) { PaintEnemy(t, 2); });
    add(87, "enemy facing left", [](Canvas& t) { PaintEnemy(t, 3); });
    add(88, "one-up potion (pink)", [](Canvas& t) { PaintPotion(t, 0); });
    add(89, "movable potion (orange)", [](Canvas& t) { PaintPotion(t, 1); });
    add(90, "light potion (yellow)", [](Canvas& t) { PaintPotion(t, 2); });
    add(91, "darkness (editor icon)", [](Canvas& t) { PaintDarkness(t, false); });
    add(104, "complete darkness (editor icon)", [](Canvas& t) { PaintDarkness(t, true); });
    static const int kItems[6] = {100, 101, 102, 103, 118, 119};
    static const char* kItemNames[6] = {
        "hidden item: semiconductor pudding", "hidden item: polycarbonate castella",
        "hidden item: Mobius dried squid",    "hidden item: superconducting eraser",
        "hidden item: DNA key holder",        "hidden item: constant-temperature chocolate"};
    for (int i = 0; i < 6; ++i) add(kItems[i], kItemNames[i], [i](Canvas& t) { PaintHiddenItem(t, i); });
    // Mode signs of the status panel, drawn as tall pictures and cut into cells.
    for (int part = 0; part < 3; ++part)
        add(105 + 16 * part, "normal mode sign (top, middle, bottom)",
            [part](Canvas& t) { t.CopyRect(PaintNormalModeSign(), 0, 32 * part, 32, 32, 0, 0); });
    for (int part = 0; part < 2; ++part)
        add(120 + 16 * part, "hardening mode sign (top, bottom)",
            [part](Canvas& t) { t.CopyRect(PaintHardModeSign(), 0, 32 * part, 32, 32, 0, 0); });
    // Lasers: emitter frames per direction and the beam frames.
    static const int kLaserBase[4] = {128, 144, 160, 176};  // up, right, down, left
    // Bases 16 apart put the four directions in consecutive sheet rows, each with four frame codes
    // side by side.
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 4; ++f)
            add(kLaserBase[d] + f, "laser emitter (frame)", [d, f](Canvas& t) { PaintLaser(t, d, f); });
    for (int f = 0; f < 6; ++f) {
        // The vertical beam frames take codes 106 to 111 and the horizontal ones 122 to 127, in
        // two consecutive sheet rows.
        add(106 + f, "laser beam, vertical (frame)", [f](Canvas& t) { PaintBeam(t, true, f); });
        add(122 + f, "laser beam, horizontal (frame)", [f](Canvas& t) { PaintBeam(t, false, f); });
    }
    add(132, "warp, green", [](Canvas& t) { PaintWarp(t, Hex(0x40F070)); });
    add(148, "warp, blue", [](Canvas& t) { PaintWarp(t, Hex(0x40A0FF)); });
    add(164, "warp, yellow", [](Canvas& t) { PaintWarp(t, Hex(0xFFE040)); });
    add(180, "warp, red", [](Canvas& t) { PaintWarp(t, Hex(0xFF4848)); });
    add(151, "final trigger", [](Canvas& t) { PaintFinalTrigger(t); });
    add(192, "pressure plate, purple", [](Canvas& t) { PaintPlate(t, Hex(0xA060E0)); });
    add(198, "pressure plate, orange", [](Canvas& t) { PaintPlate(t, Hex(0xF08A3C)); });
    return table;
}

}  // namespace

// 512 x 512 holds 16 x 16 cells of 32 pixels, one for each code from 0 to 255. Each code appears
// once in the table, so no painted cell covers another.
Canvas PaintTileSheet() {
    Canvas sheet(512, 512);
    for (const TileEntry& e : BuildTable()) {
        Canvas tile(32, 32);
        e.paint(tile);
        // The column is code % 16 and the row is code / 16: code 195 lands at pixel (96, 384).
        sheet.CopyRect(tile, 0, 0, 32, 32, (e.code % 16) * 32, (e.code / 16) * 32);
    }
    return sheet;
}

std::vector<std::pair<int, std::string>> TileDescriptions() {
    std::vector<std::pair<int, std::string>> out;
    // The entries keep table order; they are not sorted by code.
    for (const TileEntry& e : BuildTable()) out.emplace_back(e.code, e.what);
    return out;
}
