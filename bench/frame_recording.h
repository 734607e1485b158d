// One real play frame of a shipped stage, recorded: the game's own start-up on the headless backend
// with the shipped data, the stage's replay keys (tests/replays/stageNN.keys) up to the pass, and the
// draws of that pass.
#pragma once

#include <functional>
#include <string>

#include "platform/draw_log.h"
#include "platform/surface.h"

struct RecordedFrame {
    DrawLog log;
    Surface presented;  // the back buffer after the pass
};

// Plays the replay of the stage (global number) and records pass `pass` (counted from 1). With
// eachPass, every pass from 1 to `pass` is recorded and handed to it instead (log and back buffer
// after the pass). False with a message when the data or the replay cannot be read or the loop ends.
bool RecordReplayFrame(int stage, int pass, RecordedFrame& out, std::string& error,
                       const std::function<void(int pass, const RecordedFrame&)>& eachPass = nullptr);

// The passes the stage's replay plays ("# run A:L passes P ..."), 0 when it cannot be read.
int ReplayPasses(int stage);
