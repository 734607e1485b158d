// The clear screen's own update and drawing are not built yet.
#include "scenes/stage_clear.h"

#include "platform/image.h"

StageClear_c* g_StageClear = nullptr;

StageClear_c::StageClear_c() : capture(CreateDrawableImage(800, 600, 1)) {}

int UpdateStageClear() { return 0; }
void DrawStageClear() {}
