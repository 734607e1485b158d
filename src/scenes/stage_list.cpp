#include "scenes/stage_list.h"

StageItem_c* g_StageList[kStageListCapacity] = {};
int g_StageListCount = 0;

StageItem_c::StageItem_c() : index(g_StageListCount), y(0), homeY(0), slideFrames(0), panelY(-64) {}

void UpdateStageItem(StageItem_c*) {}
void DrawStageItem(StageItem_c*, int) {}

void FreeStageList() {
    for (int i = 0; i < g_StageListCount && i < kStageListCapacity; ++i) {
        delete g_StageList[i];
        g_StageList[i] = nullptr;
    }
    g_StageListCount = 0;
}
