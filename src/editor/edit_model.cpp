#include "editor/edit_model.h"

#include <algorithm>

EditMap g_EditMap;
int g_EditTab = 0;
int g_EditStage = 0;
int g_EditFloor = 0;

EditFloor& CurrentEditFloor() {
    const int stage = std::clamp(g_EditStage, 0, kStageCount - 1);
    const int floor = std::clamp(g_EditFloor, 0, kFloorCount - 1);
    return g_EditMap[stage][floor];
}

void ClearEditMap() {
    int* first = &g_EditMap[0][0][0][0][0];
    std::fill(first, first + sizeof(g_EditMap) / sizeof(int), kEditUnset);
}
