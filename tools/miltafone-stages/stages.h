// The stage designs, one file per area.
#pragma once

#include <vector>

#include "stage_design.h"

// An area adder appends its stages to s, each by push_back and then set up through s.back(), so
// what s already holds is kept.
void AddArea0Stages(std::vector<StageDesign>& s);
void AddArea1Stages(std::vector<StageDesign>& s);
void AddArea2Stages(std::vector<StageDesign>& s);
void AddArea3Stages(std::vector<StageDesign>& s);
void AddArea4Stages(std::vector<StageDesign>& s);
void AddArea5Stages(std::vector<StageDesign>& s);
void AddArea6Stages(std::vector<StageDesign>& s);
void AddArea7Stages(std::vector<StageDesign>& s);
