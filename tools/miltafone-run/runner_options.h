// The runner's command line.
#pragma once

#include <string>
#include <vector>

struct ScreenshotRequest {
    int pass = 0;      // written after this pass, counted from 1
    std::string path;  // relative to the directory the runner was started in
};

struct RunnerOptions {
    std::string dataDir;
    int frames = -1;
    std::string keysFile;
    std::string editorFolder;  // --editor FOLDER: the stage editor on that folder after start-up
    std::vector<ScreenshotRequest> shots;
    bool printState = false;
    std::string traceFile;  // --trace FILE: a line describing the game after every pass
    bool help = false;
    int runArea = -1;  // --run AREA:LINE
    int runLine = -1;
    int soakSeconds = 0;  // --soak SECONDS, 0 for none
    int soakSeed = 1;
};

extern const char* const kRunnerUsage;

// Fills options from argv; false with a message in error for unknown options and bad values.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error);

// A whole decimal number in min..max; false for anything else.
bool ParseIntInRange(const std::string& text, int min, int max, int& value);
