// The designed stages through the stage editor's own importer, checker and CSV writer.
#pragma once

#include <string>

#include "stage/stage_grid.h"

// Writes the 512 stage files into folder exactly as the editor writes them after loading these grids.
// False with a message when the editor would make anything of a cell other than what was designed, or
// when its checker has a finding other than the final trigger's (it has no palette entry): the shipped
// stages are ones the editor loads and writes unchanged.
bool WriteThroughEditor(const StageGrid& stages, const StageGrid& enemies, const std::string& folder,
                        std::string& error);
