#include "objects/text_ctrl.h"

#include "stage/object_tables.h"
#include "stage/stage_grid.h"

Text_Ctrl_c::Text_Ctrl_c(int floor, int x, int y)
    : CCbase(floor, x, y, g_TextCtrlList.count, LivePass(floor, x, y)) {}

void Text_Ctrl_c::Update() {}

void Text_Ctrl_c::Draw() {}
