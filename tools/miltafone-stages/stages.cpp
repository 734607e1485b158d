/*
 * Builds one list of every stage design by calling each area's adder in area order.
 */
#include "stages.h"

std::vector<StageDesign> AllStageDesigns() {
    std::vector<StageDesign> all;
    AddArea0Stages(all);
    AddArea1Stages(all);
    AddArea2Stages(all);
    AddArea3Stages(all);
    AddArea4Stages(all);
    AddArea5Stages(all);
    AddArea6Stages(all);
    AddArea7Stages(all);
    return all;
}
