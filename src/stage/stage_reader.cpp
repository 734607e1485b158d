// Placeholder until the stage file reader lands.
#include "stage/stage_grid.h"

StageGrid g_StageMapOrg;
StageGrid g_StageMap;
StageGrid g_EnemyMapOrg;
StageGrid g_EnemyMap;
char g_LoadPath[1024];

void LoadStageCsv() {}
