// One real play frame of a shipped stage, recorded: the game's own start-up on the headless backend
// with the shipped data, the stage's replay keys (tests/replays/stageNN.keys) up to the pass, and the
// draws of that pass.
#pragma once

#include <string>

#include "platform/draw_log.h"
#include "platform/surface.h"

struct RecordedFrame {
    DrawLog log;
    Surface presented;  // the back buffer after the pass
};

// Plays the replay of the stage (global number) and records pass `pass` (counted from 1). False with
// a message when the data or the replay cannot be read or the loop ends first.
bool RecordReplayFrame(int stage, int pass, RecordedFrame& out, std::string& error);
