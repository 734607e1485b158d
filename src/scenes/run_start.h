// The start of a run, as the stage select hands it to play: line 0 of an area's list is the area run,
// line k >= 1 the challenge run of the area's stage k.
#pragma once

// The global stage slot that (area, line) plays, or -1 when it names no stage.
int RunStageSlot(int area, int line);

// Sets the run's globals, the play music and scene 3 with g_RunStartRequest raised; the next play
// update resets the stage. False, changing nothing, when (area, line) names no stage.
bool StartRun(int area, int line);
