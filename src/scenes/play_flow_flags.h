// Flags between the play flow and the slime.
#pragma once

// Raised while the slime stands on an exit; lowered by the next slime's walk-in. Hides the messages.
extern int g_GoalReached;
// Raised by a spent slime; the play update builds the next one and lowers it.
extern int g_RespawnRequest;
// Raised by the start of a run; the next play update resets the stage and lowers it.
extern int g_RunStartRequest;
