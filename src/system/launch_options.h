// The game program's command line: nothing starts the game, "--editor [FOLDER]" the stage editor,
// "--help" the usage.
#pragma once

#include <string>

struct LaunchOptions {
    bool help = false;  // print the usage and end
    bool editor = false;
    std::string stageFolder;  // empty: the editor's prompt waits for a folder dropped on the window
};

extern const char* const kLaunchUsage;

// Fills options from argv; false with a message in error for an unknown option or a folder the editor
// cannot take.
bool ParseLaunchOptions(int argc, char** argv, LaunchOptions& options, std::string& error);
// A stage folder the editor can read and whose path fits its buffers; false with a message.
bool CheckStageFolder(const std::string& folder, std::string& error);
