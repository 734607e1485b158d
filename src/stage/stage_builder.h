// Turns the current stage's live grids into tile objects, and tears them down again.
#pragma once

// Deletes every tile object (enemies and blocks give their cells back, darkness its mask).
void DestroyStageObjects();
// DestroyStageObjects, then the objects of stage g_Stage from g_StageMap and g_EnemyMap. A table that
// is full refuses further objects of its class.
void BuildStageObjects();
// One Update of every tile object, class by class.
void UpdateObjects();
// The ground of the current floor, then every object's Draw, class by class.
void DrawField();

// Whether the current stage's hidden item is already owned (then it is not built again).
bool IsStageItemOwned();
