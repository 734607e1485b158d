// Placeholder until the tile objects land.
#include "stage/stage_builder.h"

void BuildStageObjects() {}
void DestroyStageObjects() {}
void UpdateObjects() {}
void DrawField() {}
