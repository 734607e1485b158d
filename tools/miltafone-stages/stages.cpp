#include "stages.h"

std::vector<StageDesign> AllStageDesigns() {
    std::vector<StageDesign> all = EarlyStageDesigns();
    for (StageDesign& stage : LateStageDesigns()) all.push_back(std::move(stage));
    return all;
}
