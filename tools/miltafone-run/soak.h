// The runner's --soak SECONDS [--seed N]: the real game from the title under random but plausible input
// for SECONDS of wall time, on a temporary copy of the data directory, checking after every pass that
// the play state, the handle tables and the save file are sound.
#pragma once

struct RunnerOptions;

// Prints the figures of the run on stdout; 0 when every check held, 1 at the first fault (printed on
// stderr), 2 when the data could not be copied.
int RunSoak(const RunnerOptions& options);
