// Stages for tests, from a compact description: rows of characters per floor with a legend, plus
// direct cell overrides. Written as the game's CSV files, or put straight into the grids.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stage/stage_grid.h"
#include "support/headless_game.h"  // TempDir, ScopedWorkingDir for stage files on disk

// The four stage layers of one cell.
struct SketchCell {
    int pass = kCellEmpty;
    int ground = kCellEmpty;
    int object = kCellEmpty;
    int link = kCellEmpty;
};

struct StageSketch {
    // Every layer of both grids starts at 255 ("nothing").
    StageSketch();

    // Rows y = 0.. of a floor, one character per column x = 0..; the characters go through the legend.
    // Default legend: '#' wall (pass 0, ground 1), '.' floor (pass 255, ground 2), 'E' exit (253, 2),
    // ' ' leaves the cell as it is.
    StageSketch& Floor(int floor, const std::vector<std::string>& rows);
    StageSketch& Legend(char symbol, SketchCell cell);
    StageSketch& Set(int floor, int layer, int x, int y, int value);
    StageSketch& SetEnemy(int floor, int layer, int x, int y, int value);
    // Every cell of one layer of a floor.
    StageSketch& FillLayer(int floor, int layer, int value);
    StageSketch& FillEnemyLayer(int floor, int layer, int value);

    std::map<char, SketchCell> legend;
    int stage[kFloorCount][kLayerCount][kFieldSize][kFieldSize];
    int enemy[kFloorCount][kLayerCount][kFieldSize][kFieldSize];
};

// The text of one CSV file as the editor writes it: 4 blocks of 16 lines of 16 values, CR LF line
// ends, an empty line after each block.
std::string StageCsvText(const int (&layers)[kLayerCount][kFieldSize][kFieldSize]);

// Writes root/Stage/stageNN/stageNN-f.csv and EnemyNN-f.csv for every floor whose bit is set.
void WriteStageFiles(const StageSketch& sketch, const std::string& root, int slot, int stageFloors = 0xF,
                     int enemyFloors = 0xF);

// Puts the sketch into slot's part of the stored grids.
void StoreStage(const StageSketch& sketch, int slot);
// Puts the sketch into the stored grids and copies all of them into the live ones, as a stage start
// does; sets g_Stage := slot and g_Floor := 0.
void StartStage(const StageSketch& sketch, int slot);
