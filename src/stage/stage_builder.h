// Turns the current stage's live grids into tile objects, and tears them down again.
#pragma once

void BuildStageObjects();
void DestroyStageObjects();
void UpdateObjects();
void DrawField();
