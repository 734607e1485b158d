// The stage designs, split by areas.
#pragma once

#include <vector>

#include "stage_design.h"

std::vector<StageDesign> EarlyStageDesigns();  // areas 0..3
std::vector<StageDesign> LateStageDesigns();   // areas 4..7
