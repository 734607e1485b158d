// Work a benchmark needs done before any other benchmark has run in the process: the game's globals
// outlive a restart of the game, so a recording of the game must come first. Each set-up is given the
// benchmark filter and decides from it whether it is needed.
#pragma once

#include <functional>
#include <string>

void AddEarlySetUp(std::function<void(const std::string& filter)> setUp);
// Whether the filter (Google Benchmark's, with a leading "-" for "all but") selects the name.
bool FilterSelects(const std::string& filter, const std::string& name);
