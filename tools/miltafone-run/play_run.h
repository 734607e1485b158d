// The runner's --run AREA:LINE: a run started after the loading passes by the stage select's go, and
// the play state lines.
#pragma once

#include <cstdio>
#include <string>

struct RunnerOptions;

// Parses "AREA:LINE" (area 0..7, line 0..8) into options.
bool ParseRunOption(const std::string& value, RunnerOptions& options, std::string& error);
// Before each pass: once the loading passes are over, leaves the select as go leaves it at black, so
// that the pass starts the requested run. pass counts from 1.
void StartScriptedRunIfDue(const RunnerOptions& options, int pass);
// run.firstPass (the pass in which the select started the run), the slime, the play-flow flags and every switch channel that is not 0.
void PrintPlayStateLines(FILE* out);
