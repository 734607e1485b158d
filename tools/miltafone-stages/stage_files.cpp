/*
 * Builds every stage slot's grids from the ASCII designs and hands them to the editor pass that
 * writes the CSV files. For each slot, BuildFloor turns each sketch row into four stage layers and
 * three route layers, looking a character up first in the stage's own symbols and then in Legend.
 * StoreFloor transposes from [layer][y][x] into the grids' [layer][x][y]. ColourDoors then
 * recolours the slot's doors. WriteAllTexts writes the text files independently of the stages.
 */
#include "stage_files.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "door_colours.h"
#include "editor_pass.h"
#include "stage_design.h"
#include "stage_text.h"

namespace {

constexpr int kSize = 16;
constexpr int kNone = 255;

// Rows by y then columns by x, the order the sketch strings are read in.
struct Layers {
    int cell[4][kSize][kSize];  // [layer][y][x]
};

// Every field defaults to 255, unlike DesignCell, whose ground of -1 means the area's floor.
struct Cell {
    int pass = kNone, ground = kNone, object = kNone, link = kNone;
};

// The last area whose start is not above the slot wins, since kAreaStart ascends. For slot 12, the
// starts 0, 6 and 10 qualify, so the area is 2; any slot from 37 up is area 7.
int AreaOf(int slot) {
    int area = 0;
    for (int a = 0; a < 8; ++a)
        if (slot >= kAreaStart[a]) area = a;
    return area;
}

// Consecutive pairs of areas share a floor code.
int AreaFloor(int area) {
    static const int kFloor[8] = {0, 0, 16, 16, 32, 32, 195, 195};
    return kFloor[area];
}

// The legend. Channels: 50 for S d o X P h u-belts, 51 for T f p Y Q j, 52 for C g K.
bool Legend(char c, int area, Cell& cell) {
    // Wall code per area; '%' uses the code after it.
    static const int kWall[8] = {1, 2, 4, 5, 208, 211, 214, 217};
    const int floor = AreaFloor(area);
    // A walkable cell on the area's floor, carrying the given object and link.
    auto free = [&](int object, int link) { cell = {255, floor, object, link}; };
    switch (c) {
        case '#':
            cell = {0, kWall[area], kNone, kNone};
            return true;
        case '%':
            cell = {0, kWall[area] + 1, kNone, kNone};
            return true;
        case '.':
            free(kNone, kNone);
            return true;
        case 'E':
            cell = {253, floor, kNone, kNone};
            return true;
        case 'D':
            free(7, kNone);
            return true;  // entrance door of row 0: open in the pass layer, like the exit row above it
        case 'A':
            free(54, kNone);
            return true;
        case 'B':
            free(55, kNone);
            return true;
        case 'S':
            free(23, 50);
            return true;
        case 'T':
            free(25, 51);
            return true;
        case 'C':
            free(27, 52);
            return true;
        case 'd':
            free(7, 50);
            return true;
        case 'f':
            free(10, 51);
            return true;
        case 'g':
            free(112, 52);
            return true;
        case 'o':
            free(9, 50);
            return true;  // open door that a channel-50 switch closes
        case 'p':
            free(12, 51);
            return true;
        case 'X':
            cell = {253, floor, 7, 50};
            return true;  // exit door of row 15
        case 'Y':
            free(10, 51);
            return true;
        case 'P':
            free(192, 50);
            return true;
        case 'Q':
            free(192, 51);
            return true;
        case 'K':
            free(192, 52);
            return true;
        case 'H':
            free(52, kNone);
            return true;
        case 'h':
            free(53, 50);
            return true;
        case 'j':
            free(53, 51);
            return true;
        case 'U':
            cell = {255, 48, kNone, kNone};
            return true;
        case 'R':
            cell = {255, 64, kNone, kNone};
            return true;
        case 'V':
            cell = {255, 80, kNone, kNone};
            return true;
        case 'L':
            cell = {255, 96, kNone, kNone};
            return true;
        case 'u':
            cell = {255, 48, kNone, 50};
            return true;  // running until channel 50 turns on
        case 'r':
            cell = {255, 64, kNone, 50};
            return true;
        case 'v':
            cell = {255, 80, kNone, 50};
            return true;
        case 'l':
            cell = {255, 96, kNone, 50};
            return true;
        case 'i':
            cell = {255, 70, kNone, 50};
            return true;  // stopped down belt, runs with channel 50
        case 'k':
            cell = {255, 71, kNone, 50};
            return true;  // stopped right belt, runs with channel 50
        case 'G':
            free(144, kNone);
            return true;  // lasers: right, left, down, up
        case 'J':
            free(176, kNone);
            return true;
        case 'M':
            free(160, kNone);
            return true;
        case 'N':
            free(128, kNone);
            return true;
        case 'w':
            free(132, 10);
            return true;
        case 'W':
            free(132, 11);
            return true;
        case '(':
            free(148, 12);
            return true;
        case ')':
            free(148, 13);
            return true;
        case '[':
            free(164, 14);
            return true;
        case ']':
            free(164, 15);
            return true;
        case '{':
            free(180, 16);
            return true;
        case '}':
            free(180, 17);
            return true;
        case 'Z':
            free(84, kNone);
            return true;
        case '+':
            free(88, kNone);
            return true;
        case '*':
            free(89, kNone);
            return true;
        case '!':
            free(90, kNone);
            return true;
        case '$':
            free(kAreaItemCode[area], kNone);
            return true;
        case '?':
            free(kAreaItemCode[area], 50);
            return true;  // shown while channel 50 is on
        case '&':
            cell = {0, kWall[area], 151, kNone};
            return true;  // final trigger above its cell
        default:
            break;
    }
    // Text square: first page = digit, one page. Page 1 never shows (pass 1 is a plain free cell).
    if (c >= '2' && c <= '9') {
        // The digit is the pass value: '3' gives pass 3 on ground 194.
        cell = {c - '0', 194, kNone, kNone};
        return true;
    }
    // False makes BuildFloor report the character as an unknown symbol.
    return false;
}

void Fill(Layers& layers, int value) {
    for (auto& layer : layers.cell)
        for (auto& row : layer)
            for (int& v : row) v = value;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    // Open failure and write failure both leave the stream failed, so the single check after
    // writing covers both.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool BuildFloor(const StageDesign& design, int f, Layers& stage, Layers& enemy, std::string& error) {
    // Filled first, so a floor beyond the design's list is returned as 255 in every layer.
    Fill(stage, kNone);
    Fill(enemy, kNone);
    const std::string where = "stage " + std::to_string(design.slot) + " floor " + std::to_string(f);
    if (f >= static_cast<int>(design.floors.size())) return true;
    const auto& rows = design.floors[f];
    if (rows.size() != kSize) {
        error = where + ": wants 16 rows";
        return false;
    }
    const int area = AreaOf(design.slot);
    for (int y = 0; y < kSize; ++y) {
        if (rows[y].size() != kSize) {
            error = where + " row " + std::to_string(y) + ": wants 16 columns";
            return false;
        }
        for (int x = 0; x < kSize; ++x) {
            Cell cell;
            // The stage's own symbols are tried before the legend, so a stage can redefine a
            // shared character.
            const auto own = design.symbols.find(rows[y][x]);
            if (own != design.symbols.end()) {
                const DesignCell& d = own->second;
                cell = {d.pass, d.ground < 0 ? AreaFloor(area) : d.ground, d.object, d.link};
            } else if (!Legend(rows[y][x], area, cell)) {
                error = where + ": unknown symbol '" + rows[y][x] + "'";
                return false;
            }
            stage.cell[0][y][x] = cell.pass;
            stage.cell[1][y][x] = cell.ground;
            stage.cell[2][y][x] = cell.object;
            stage.cell[3][y][x] = cell.link;
        }
    }
    // Darkness covers the whole floor wherever it stands: it goes on a wall corner.
    const int dark = f < static_cast<int>(design.darkness.size()) ? design.darkness[f] : 0;
    // Complete darkness (2) places 104 and any other nonzero value places 91, always in the object
    // layer at row 15, column 0.
    if (dark != 0) stage.cell[2][15][0] = dark == 2 ? 104 : 91;
    // Only fields other than 255 are written, so a later route cell at the same spot overrides
    // just the fields it sets.
    for (const RouteCell& r : design.routes) {
        if (r.floor != f) continue;
        if (r.command != kNone) enemy.cell[0][r.y][r.x] = r.command;
        if (r.speed != kNone) enemy.cell[1][r.y][r.x] = r.speed;
        if (r.wait != kNone) enemy.cell[2][r.y][r.x] = r.wait;
    }
    return true;
}

// [layer][y][x] of a sketch into the grids' column order.
void StoreFloor(const Layers& layers, int (&floor)[kLayerCount][kFieldSize][kFieldSize]) {
    for (int l = 0; l < kLayerCount; ++l)
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) floor[l][x][y] = layers.cell[l][y][x];
}

}  // namespace

void AddPatrol(StageDesign& stage, int floor, int x0, int y0, int x1, int y1, int speed) {
    // Route commands: 0 down, 1 up, 2 right, 3 left; each end turns the enemy back at once (wait 0, the
    // shortest wait the editor offers).
    const int there = x1 > x0 ? 2 : x1 < x0 ? 3 : y1 > y0 ? 0 : 1;
    const int back = there == 2 ? 3 : there == 3 ? 2 : there == 0 ? 1 : 0;
    stage.routes.push_back({floor, x0, y0, there, speed, 0});
    // The far end sets no speed, so the speed layer there keeps whatever an earlier route put in
    // it.
    stage.routes.push_back({floor, x1, y1, back, kNone, 0});
}

bool WriteAllStages(const std::string& root, std::string& error) {
    const std::vector<StageDesign> designs = AllStageDesigns();
    // The designs in the game's grid layout, then through the editor: what is written is exactly what
    // the editor makes of these stages when it loads and writes them.
    static StageGrid designed, designedEnemies;
    for (int slot = 0; slot < kStageCount; ++slot) {
        // A slot with no design gets no floors, so all its floors come out as 255 everywhere.
        StageDesign empty{slot, {}, {}, {}};
        const StageDesign* design = &empty;
        // If two designs share a slot, the later one in the list is used.
        for (const StageDesign& d : designs)
            if (d.slot == slot) design = &d;
        for (int f = 0; f < kFloorCount; ++f) {
            Layers stage, enemy;
            if (!BuildFloor(*design, f, stage, enemy, error)) return false;
            StoreFloor(stage, designed[slot][f]);
            StoreFloor(enemy, designedEnemies[slot][f]);
        }
        // Runs after all floors of the slot are stored, because a door's driver may stand on
        // another floor.
        if (!ColourDoors(slot, designed[slot], error)) return false;
    }
    const std::string folder = (std::filesystem::path(root) / "Stage").string();
    std::filesystem::create_directories(folder);
    return WriteThroughEditor(designed, designedEnemies, folder, error);
}

bool WriteAllTexts(const std::string& root, std::string& error) {
    const std::filesystem::path dir = std::filesystem::path(root) / "text";
    std::filesystem::create_directories(dir);
    // Stops at the first failing file; files written before it stay on disk.
    for (const TextFile& file : AllTextFiles()) {
        std::string bytes;
        if (!TextFileBytes(file, bytes, error) || !WriteFile(dir / (file.name + ".txt"), bytes, error))
            return false;
    }
    return true;
}
