// The select's map and list are not built yet; it makes the progress records and reads the save file.
#include "scenes/stage_select.h"

#include "progress/records.h"
#include "progress/save_file.h"

StageSelect_c* g_StageSelect = nullptr;

StageSelect_c::StageSelect_c() {
    MakeProgressRecords();
    ReadSaveFile();
}

void UpdateStageSelect() {}
void DrawStageSelect() {}
