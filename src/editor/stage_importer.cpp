/*
 * Rebuilds the editor model from the stored grids. ImportStages clears the model, then walks every
 * stage, floor and cell twice: ImportStageCell fills the pass, text, ground, object and link
 * layers, and ImportEnemyCell then fills the enemy layers. The second pass reads EditPass as the
 * first pass left it, so the two passes must stay in this order.
 */
#include "editor/stage_importer.h"

#include "editor/edit_model.h"
#include "editor/stage_checker.h"
#include "stage/stage_grid.h"

namespace {

// The palette's speeds are powers of two: a stored speed comes back as the largest one not above it.
int PaletteSpeed(int speed) {
    if (speed == 0) return 0;
    // For 12 the step goes 1, 2, 4, 8 and stops because 16 is above 12, so 8 is returned.
    int step = 1;
    while (step * 2 <= speed) step *= 2;
    return step;
}

void ImportStageCell(EditFloor& edit, const int (&tiles)[kLayerCount][kFieldSize][kFieldSize], int x, int y) {
    const int pass = tiles[PassLayer][x][y];
    edit[EditPass][x][y] = pass != kCellBlocked ? 255 : 0;
    // Stored pass values 1..99 are text pages; the cell itself stays open.
    if (pass >= 1 && pass <= 99) edit[EditTextPage][x][y] = pass;

    const int ground = tiles[GroundLayer][x][y];
    if (IsBeltCode(ground)) {
        edit[EditObject][x][y] = ground;
    } else if (ground != kCellEmpty) {
        edit[EditGround][x][y] = ground;
    }
    const int object = tiles[ObjectLayer][x][y];
    // A non-empty object replaces a belt just moved over from the ground layer.
    if (object != kCellEmpty) edit[EditObject][x][y] = object;

    const int link = tiles[LinkLayer][x][y];
    if (link >= 0 && link <= 9) {
        // The checker stores a read count minus one, so stored link 3 becomes count 4.
        edit[EditTextCount][x][y] = link + 1;
    } else if (link >= 10 && link <= 49) {
        // Both ends of a pair carry the pair's even number in the editor.
        edit[EditWarpLink][x][y] = link % 2 == 0 ? link : link - 1;
    } else if (link >= 50 && link <= 73) {
        edit[EditSwitchLink][x][y] = link;
    }
}

void ImportEnemyCell(EditFloor& edit, const int (&enemy)[kLayerCount][kFieldSize][kFieldSize], int x, int y) {
    const int route = enemy[RouteLayer][x][y];
    if (route >= 0 && route <= 7 && edit[EditPass][x][y] != 0) edit[EditEnemyDir][x][y] = route;
    const int speed = enemy[SpeedLayer][x][y];
    if (speed >= 0 && speed <= 32) edit[EditEnemySpeed][x][y] = PaletteSpeed(speed);
    const int wait = enemy[WaitLayer][x][y];
    // The wait is rounded down to a multiple of 8: 13 becomes 8.
    if (wait >= 0 && wait <= 199) edit[EditEnemyWait][x][y] = wait - wait % 8;
    const int control = enemy[EnemyLinkLayer][x][y];
    if (control >= 0 && control <= 254) edit[EditEnemyCtrl][x][y] = control;
}

}  // namespace

void ImportStages() {
    // Cells that no rule writes keep what ClearEditMap left in them.
    ClearEditMap();
    for (int stage = 0; stage < kStageCount; ++stage) {
        for (int floor = 0; floor < kFloorCount; ++floor) {
            for (int x = 0; x < kFieldSize; ++x) {
                for (int y = 0; y < kFieldSize; ++y) {
                    ImportStageCell(g_EditMap[stage][floor], g_StageMapOrg[stage][floor], x, y);
                }
            }
        }
    }
    // Route commands are kept only on open cells, so the enemy layers follow the stage layers.
    for (int stage = 0; stage < kStageCount; ++stage) {
        for (int floor = 0; floor < kFloorCount; ++floor) {
            for (int x = 0; x < kFieldSize; ++x) {
                for (int y = 0; y < kFieldSize; ++y) {
                    ImportEnemyCell(g_EditMap[stage][floor], g_EnemyMapOrg[stage][floor], x, y);
                }
            }
        }
    }
}
