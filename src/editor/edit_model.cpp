/*
 * Holds the editor's model and edit flags; the current floor is found by clamping g_EditStage and
 * g_EditFloor, so stray values still land inside the map.
 */
#include "editor/edit_model.h"

#include <algorithm>

EditMap g_EditMap;
int g_EditTab = 0;
int g_EditStage = 0;
int g_EditFloor = 0;
bool g_FloorEdited[kStageCount][kFloorCount] = {};
bool g_EditsUnwritten = false;

namespace {

int ClampedStage() { return std::clamp(g_EditStage, 0, kStageCount - 1); }
int ClampedFloor() { return std::clamp(g_EditFloor, 0, kFloorCount - 1); }

}  // namespace

EditFloor& CurrentEditFloor() { return g_EditMap[ClampedStage()][ClampedFloor()]; }

void MarkCurrentFloorEdited() {
    g_FloorEdited[ClampedStage()][ClampedFloor()] = true;
    g_EditsUnwritten = true;
}

void ClearEditMap() {
    int* first = &g_EditMap[0][0][0][0][0];
    // The map is one contiguous block of ints, so this count covers every layer of every floor.
    std::fill(first, first + sizeof(g_EditMap) / sizeof(int), kEditUnset);
}
