// The select's map and list are not built yet; only the progress records are made.
#include "scenes/stage_select.h"

#include "progress/records.h"

StageSelect_c* g_StageSelect = nullptr;

StageSelect_c::StageSelect_c() { MakeProgressRecords(); }

void UpdateStageSelect() {}
void DrawStageSelect() {}
