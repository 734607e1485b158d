/*
 * All three flags start lowered, so play begins with no pending request.
 */
#include "scenes/play_flow_flags.h"

int g_GoalReached = 0;
int g_RespawnRequest = 0;
int g_RunStartRequest = 0;
