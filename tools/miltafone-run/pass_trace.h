// The runner's --trace FILE: one line per pass that describes the game after the pass, so two runs of
// the same game, in any two processes, can be compared pass for pass.
#pragma once

#include <string>

// The scene, stage, floor, slimes, play time, both fades, the message and warp flags, every field of
// the slime, and digests of the live stage grids, the switch channels, every tile object and the
// presented picture.
std::string PassTraceLine();
