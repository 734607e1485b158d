// The headless runner (miltafone-run) run as a separate process by tests.
#pragma once

#include <map>
#include <string>

// The runner built beside the test programs (MF_BUILD_DIR when the environment gives it).
std::string RunnerPath();

// Runs the runner with the arguments (already shell-quoted where needed) and --state; its state lines
// as name -> value, empty when it could not be started.
std::map<std::string, std::string> RunnerState(const std::string& args);
