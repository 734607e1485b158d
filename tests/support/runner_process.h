// The headless runner (miltafone-run), and the other programs of the build, run as separate processes by
// tests.
#pragma once

#include <map>
#include <string>

// A program built beside the test programs (in MF_BUILD_DIR when the environment gives it).
std::string BuiltProgramPath(const std::string& name);
// The runner built beside the test programs.
std::string RunnerPath();

// What a program run from a folder ended with and wrote.
struct ProgramRun {
    int status = -1;  // exit status, -1 when it did not exit
    std::string out;
    std::string err;
};

// A text file's contents, empty when it cannot be read.
std::string ReadText(const std::string& path);
// Runs the shell command line with folder as working directory, its output caught in files there.
ProgramRun RunInFolder(const std::string& folder, const std::string& commandLine);

// Runs the runner with the arguments (already shell-quoted where needed) and --state; its state lines
// as name -> value, empty when it could not be started.
std::map<std::string, std::string> RunnerState(const std::string& args);
