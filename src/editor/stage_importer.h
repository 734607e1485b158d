// The importer: turns the stored stage and enemy grids of all 64 stages back into the editor's model.
#pragma once

// Replaces all of g_EditMap with what g_StageMapOrg and g_EnemyMapOrg hold. Values that no editor layer
// can carry are dropped, so the model only ever holds what the checker converts back.
void ImportStages();
