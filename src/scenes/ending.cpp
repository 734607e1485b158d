// The ending's text, scrolling and drawing are not built yet.
#include "scenes/ending.h"

int g_FinalTriggerFired = 0;
int g_EndingNext = 0;
Ending_c* g_Ending = nullptr;

Ending_c::Ending_c() { g_FinalTriggerFired = 0; }

int UpdateEnding() { return 0; }
void DrawEnding() {}
