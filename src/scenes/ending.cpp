// The ending's text, scrolling and drawing are not built yet.
#include "scenes/ending.h"

#include "objects/rain.h"

Ending_c* g_Ending = nullptr;

Ending_c::Ending_c() { g_FinalTriggerFired = 0; }

int UpdateEnding() { return 0; }
void DrawEnding() {}
