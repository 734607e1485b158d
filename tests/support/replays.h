// The stage replays in tests/replays: one runner key file per stage, stageNN.keys, whose first line is
// "# run A:L passes P used U item I" (the --run, the passes to play, the slimes spent, the item taken).
#pragma once

#include <filesystem>
#include <string>

// Beside the data directory: $MF_SOURCE_DIR/tests/replays, else tests/replays under the working directory.
std::filesystem::path ReplayDir();
// "stageNN.keys" of a global stage number.
std::string ReplayName(int stage);

struct ReplayHeader {
    int area = -1, line = -1, passes = 0, used = -1, item = -1;
};
bool ReadReplayHeader(const std::filesystem::path& file, ReplayHeader& header);

// A test name made of a keys file's name: its letters and digits before the first dot.
std::string KeysFileTestName(const std::string& fileName);

// Replays begin with the slime at rest in row 1: the first pass in which a key moves it (the run
// starts in pass 65 and the stage in pass 66). On a stage with holes the run start's fade holds the
// slime until pass 105.
constexpr int kReplayFirstControlPass = 88;
