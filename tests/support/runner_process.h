// The headless runner (miltafone-run), and the other programs of the build, run as separate processes by
// tests.
#pragma once

#include <map>
#include <string>

// A program built beside the test programs (in MF_BUILD_DIR when the environment gives it).
std::string BuiltProgramPath(const std::string& name);
// The runner built beside the test programs.
std::string RunnerPath();

// Runs the runner with the arguments (already shell-quoted where needed) and --state; its state lines
// as name -> value, empty when it could not be started.
std::map<std::string, std::string> RunnerState(const std::string& args);
