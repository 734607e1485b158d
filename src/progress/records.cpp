/*
 * Holds every area record and stage record in static stores that global pointer tables point at
 * from static initialisation onward. Constant tables give each stage its didoz budget and
 * challenge slimes, and each area its name, stage count, run slimes and item code.
 * MakeProgressRecords overwrites every record with what its constructor builds from these tables.
 * The Find functions check bounds against the 8 x 8 grid and hand out the pointers.
 */
#include "progress/records.h"

#include <cstring>

namespace {

// The table has only 6 columns, so stage slots 6 and 7 of each area keep the StageRecord defaults.
struct StageConstants {
    int didozBudget;
    int challengeSlimes;
};

// Per-stage constants by area and stage; {0, 0} marks a slot that the area does not use.
constexpr StageConstants kStageConstants[kAreaCount][6] = {
    {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {6, 4}, {8, 3}},  {{4, 4}, {6, 3}, {4, 2}, {10, 8}, {0, 0}, {0, 0}},
    {{2, 2}, {8, 5}, {6, 5}, {7, 3}, {6, 2}, {0, 0}},  {{3, 1}, {4, 3}, {5, 2}, {4, 1}, {0, 0}, {0, 0}},
    {{1, 1}, {6, 2}, {6, 3}, {5, 3}, {4, 1}, {2, 1}},  {{6, 4}, {6, 3}, {3, 1}, {3, 1}, {2, 1}, {3, 1}},
    {{5, 4}, {5, 1}, {7, 3}, {11, 5}, {5, 1}, {2, 1}}, {{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
};

struct AreaConstants {
    const char* name;
    int stageCount;
    int runSlimes;
    int itemCode;
};

// The stage counts add up to 38 (6, 4, 5, 4, 6, 6, 6, 1), and their running sums match
// kAreaFirstStage.
constexpr AreaConstants kAreaConstants[kAreaCount] = {
    {"第一区画", 6, 24, 100}, {"第二区画", 4, 23, 100}, {"第三区画", 5, 29, 101}, {"第四区画", 4, 16, 102},
    {"第五区画", 6, 24, 103}, {"第六区画", 6, 23, 118}, {"第七区画", 6, 35, 119}, {"最深部　", 1, 1, 119},
};

StageRecord g_StageRecordStore[kStageRecordCount];
AreaRecord g_AreaRecordStore[kAreaCount];

}  // namespace

StageRecord* g_StageRecords[kStageRecordCount];
AreaRecord* g_AreaRecords[kAreaCount];
ResumeRecord g_ResumeRecords[kAreaCount] = {};
int g_SaveEnabled = 1;

namespace {
// The pointer tables name their stores from program start, so a read before the stage select is
// built sees default records rather than null pointers.
struct PointerInit {
    // Within one file, statics are initialised in order of definition, and this object comes after
    // the stores and the pointer tables.
    PointerInit() {
        for (int i = 0; i < kStageRecordCount; ++i) g_StageRecords[i] = &g_StageRecordStore[i];
        for (int a = 0; a < kAreaCount; ++a) g_AreaRecords[a] = &g_AreaRecordStore[a];
    }
} g_PointerInit;
}  // namespace

StageRecord::StageRecord(int area, int stage) {
    // An area or stage out of range, or a {0, 0} slot, keeps the defaults of budget 10 and 15
    // challenge slimes.
    if (area >= 0 && area < kAreaCount && stage >= 0 && stage < 6) {
        const StageConstants& c = kStageConstants[area][stage];
        if (c.challengeSlimes != 0) {
            didozBudget = c.didozBudget;
            challengeSlimes = c.challengeSlimes;
        }
    }
}

AreaRecord::AreaRecord(int area) {
    if (area < 0 || area >= kAreaCount) return;
    const AreaConstants& c = kAreaConstants[area];
    // name starts zeroed and at most 31 bytes are copied, so the terminator always survives.
    std::strncpy(name, c.name, kAreaNameSize - 1);
    stageCount = c.stageCount;
    runSlimes = c.runSlimes;
    itemCode = c.itemCode;
    // This reads g_SaveEnabled when the record is built, so the flag must be set before
    // MakeProgressRecords. With saving on, no stages are open; with it off, all stageCount stages
    // are.
    stagesOpen = g_SaveEnabled == 1 ? 0 : stageCount;
}

void MakeProgressRecords() {
    for (int a = 0; a < kAreaCount; ++a) {
        *g_AreaRecords[a] = AreaRecord(a);
        // Records go by slot, not by global stage number. Area 2, stage 3 is record 19, while
        // kAreaFirstStage puts it at global stage 13.
        for (int k = 0; k < kStagesPerArea; ++k) *g_StageRecords[a * kStagesPerArea + k] = StageRecord(a, k);
    }
}

StageRecord* FindStageRecord(int area, int stage) {
    // The bound is the 8 slots, not the area's stageCount, so stage 5 of area 1 yields a record
    // holding defaults.
    if (area < 0 || area >= kAreaCount || stage < 0 || stage >= kStagesPerArea) return nullptr;
    return g_StageRecords[area * kStagesPerArea + stage];
}

AreaRecord* FindAreaRecord(int area) {
    if (area < 0 || area >= kAreaCount) return nullptr;
    return g_AreaRecords[area];
}
