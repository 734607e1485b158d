// Progress records: one per stage slot, one per area, and the resume point of each area run.
#pragma once

constexpr int kAreaCount = 8;
constexpr int kStagesPerArea = 8;  // record slots per area; an area uses stageCount of them
constexpr int kStageRecordCount = kAreaCount * kStagesPerArea;
constexpr int kAreaNameSize = 32;

// First global stage number of each area.
constexpr int kAreaFirstStage[kAreaCount] = {0, 6, 10, 15, 19, 25, 31, 37};

struct StageRecord {
    int challengeCleared = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    int cleared = 0;
    int itemPicked = 0;
    int itemOwned = 0;
    int bestTime = 600000;
    int didozBudget = 10;
    int challengeSlimes = 15;
    int fewestSlimesUsed = 99;

    StageRecord() = default;
    // The constants of the stage (area 0..7, stage within the area 0..7).
    StageRecord(int area, int stage);
};

struct AreaRecord {
    int reserved1 = 0;
    int reserved2 = 0;
    int cleared = 0;
    int reserved3 = 0;
    int allItemsOwned = 0;
    int bestTime = 600000;
    int runSlimes = 0;
    int reserved4 = 15;
    int fewestSlimesUsed = 999;
    char name[kAreaNameSize] = {};
    int itemCode = 0;
    int stagesOpen = 0;
    int stageCount = 0;
    int nextStage = 0;

    AreaRecord() = default;
    explicit AreaRecord(int area);
};

struct ResumeRecord {
    int stage;
    int area;
    int areaStage;
    int entryLives;
    int lives;
    int playTime;
    int valid;
};

// Index area * 8 + stage. The pointers always name valid records; MakeProgressRecords gives them
// their start values.
extern StageRecord* g_StageRecords[kStageRecordCount];
extern AreaRecord* g_AreaRecords[kAreaCount];
extern ResumeRecord g_ResumeRecords[kAreaCount];
// 1: the save file is read and written; 0: no file access and every stage of an area is open.
extern int g_SaveEnabled;

// Makes the 8 area records and, after each, its 8 stage records, with their constructors' values.
void MakeProgressRecords();

// The record of stage k of area a, or nullptr when (a, k) lies outside the 8 x 8 records.
StageRecord* FindStageRecord(int area, int stage);
AreaRecord* FindAreaRecord(int area);
