/*
 * Builds test stages in memory as StageSketch grids, with stage layers and enemy layers per floor
 * stored as [floor][layer][x][y]. It hands them to the game either as CSV files on disk or copied
 * into the stored grids. The builder methods return the sketch so calls chain. Floor applies the
 * legend to rows of characters, while Set and Fill change single cells or whole layers.
 * StageCsvText prints x along a line and y down the block.
 */
#include "support/stage_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "system/game_globals.h"

namespace fs = std::filesystem;

StageSketch::StageSketch() {
    // Object and link stay empty in each default legend entry.
    legend['#'] = SketchCell{kCellBlocked, 1, kCellEmpty, kCellEmpty};
    legend['.'] = SketchCell{kCellEmpty, 2, kCellEmpty, kCellEmpty};
    legend['E'] = SketchCell{kCellExit, 2, kCellEmpty, kCellEmpty};
    // Both grids start with every cell empty, so anything not sketched is empty.
    for (int f = 0; f < kFloorCount; ++f) {
        for (int l = 0; l < kLayerCount; ++l) {
            FillLayer(f, l, kCellEmpty);
            FillEnemyLayer(f, l, kCellEmpty);
        }
    }
}

StageSketch& StageSketch::Floor(int floor, const std::vector<std::string>& rows) {
    // Missing rows, and columns beyond a short row, leave cells unchanged, and longer input is cut
    // at kFieldSize. A character not in the legend also leaves its cell as it is.
    for (int y = 0; y < kFieldSize && y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < kFieldSize && x < static_cast<int>(rows[y].size()); ++x) {
            const auto found = legend.find(rows[y][x]);
            if (found == legend.end()) continue;
            const SketchCell& cell = found->second;
            // Rows are read [y][x] but stored [x][y].
            stage[floor][PassLayer][x][y] = cell.pass;
            stage[floor][GroundLayer][x][y] = cell.ground;
            stage[floor][ObjectLayer][x][y] = cell.object;
            stage[floor][LinkLayer][x][y] = cell.link;
        }
    }
    return *this;
}

StageSketch& StageSketch::Legend(char symbol, SketchCell cell) {
    legend[symbol] = cell;
    return *this;
}

// Indices are not checked; the caller keeps them inside the grid.
StageSketch& StageSketch::Set(int floor, int layer, int x, int y, int value) {
    stage[floor][layer][x][y] = value;
    return *this;
}

StageSketch& StageSketch::SetEnemy(int floor, int layer, int x, int y, int value) {
    enemy[floor][layer][x][y] = value;
    return *this;
}

StageSketch& StageSketch::FillLayer(int floor, int layer, int value) {
    for (auto& column : stage[floor][layer]) {
        for (int& cell : column) cell = value;
    }
    return *this;
}

StageSketch& StageSketch::FillEnemyLayer(int floor, int layer, int value) {
    for (auto& column : enemy[floor][layer]) {
        for (int& cell : column) cell = value;
    }
    return *this;
}

std::string StageCsvText(const int (&layers)[kLayerCount][kFieldSize][kFieldSize]) {
    std::string text;
    for (int l = 0; l < kLayerCount; ++l) {
        for (int y = 0; y < kFieldSize; ++y) {
            for (int x = 0; x < kFieldSize; ++x) {
                // Line y of block l lists layers[l][x][y] for x left to right, so layers[l][3][0]
                // is the fourth value of the block's first line.
                text += std::to_string(layers[l][x][y]);
                if (x < kFieldSize - 1) text += ',';
            }
            text += "\r\n";
        }
        // An empty line follows every block, the last one included.
        text += "\r\n";
    }
    return text;
}

void WriteStageFiles(const StageSketch& sketch, const std::string& root, int slot, int stageFloors,
                     int enemyFloors) {
    char folder[64];
    // Slot 3 gives Stage/stage03.
    std::snprintf(folder, sizeof folder, "Stage/stage%02d", slot);
    const fs::path dir = fs::path(root) / folder;
    fs::create_directories(dir);
    for (int f = 0; f < kFloorCount; ++f) {
        char name[64];
        // Bit f selects floor f, so 0x5 writes floors 0 and 2. Files open in binary so the CR LF
        // line ends are written unchanged.
        if (stageFloors & (1 << f)) {
            std::snprintf(name, sizeof name, "stage%02d-%d.csv", slot, f);
            std::ofstream(dir / name, std::ios::binary) << StageCsvText(sketch.stage[f]);
        }
        if (enemyFloors & (1 << f)) {
            std::snprintf(name, sizeof name, "Enemy%02d-%d.csv", slot, f);
            std::ofstream(dir / name, std::ios::binary) << StageCsvText(sketch.enemy[f]);
        }
    }
}

void StoreStage(const StageSketch& sketch, int slot) {
    // The copy relies on the slot's stored grid having the same size and layout as the sketch's
    // arrays.
    std::memcpy(g_StageMapOrg[slot], sketch.stage, sizeof sketch.stage);
    std::memcpy(g_EnemyMapOrg[slot], sketch.enemy, sizeof sketch.enemy);
}

void StartStage(const StageSketch& sketch, int slot) {
    // The sketch is stored first, so the copy into the live grids that follows includes it.
    StoreStage(sketch, slot);
    RestoreLiveGrids();
    g_Stage = slot;
    g_Floor = 0;
}
