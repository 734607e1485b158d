// The stage replays in tests/replays: one runner key file per stage, stageNN.keys, whose first line is
// "# run A:L passes P used U item I" (the --run, the passes to play, the slimes spent, the item taken).
#pragma once

#include <filesystem>
#include <map>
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

// Plays a keys file twice: with the runner's --run AREA:LINE for the passes, and in this process through
// the title, the stage select and go, with a save that opens the line. After the pass in which each
// run starts, the two games must agree pass for pass (the runner's --trace lines); the first pass at
// which they differ fails the test. Returns the runner's state lines after its last pass.
std::map<std::string, std::string> PlayThroughRunAndSelect(const std::filesystem::path& keysFile, int area,
                                                           int line, int passes);
