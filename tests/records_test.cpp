// Progress records as made: the per-stage and per-area constants, and the resume-point guard of a run.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "progress/records.h"
#include "scenes/play_flow_flags.h"
#include "scenes/run_start.h"
#include "system/game_globals.h"

namespace {

struct StageConstantCase {
    int area;
    int stage;
    int didozBudget;
    int challengeSlimes;
};

// Every listed slot, including slots an area does not use, gets the same default best time and
// fewest slimes; area or stage index 8, or a negative area, gives no record, so indices run from 0
// to 7.
TEST(RecordsTest, StageRecordsTakeTheirConstantsByAreaAndStage) {
    HeadlessReleaseAllKeys();
    MakeProgressRecords();
    const StageConstantCase kCases[] = {
        {0, 0, 1, 1}, {0, 5, 8, 3},   {1, 3, 10, 8},  {2, 1, 8, 5},   {6, 3, 11, 5},
        {7, 0, 1, 1}, {7, 1, 10, 15}, {1, 4, 10, 15}, {3, 7, 10, 15},  // slots the area does not use
    };
    for (const StageConstantCase& c : kCases) {
        const StageRecord* record = FindStageRecord(c.area, c.stage);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->didozBudget, c.didozBudget) << c.area << ":" << c.stage;
        EXPECT_EQ(record->challengeSlimes, c.challengeSlimes) << c.area << ":" << c.stage;
        EXPECT_EQ(record->bestTime, 600000);
        EXPECT_EQ(record->fewestSlimesUsed, 99);
    }
    EXPECT_EQ(FindStageRecord(8, 0), nullptr);
    EXPECT_EQ(FindStageRecord(0, 8), nullptr);
    EXPECT_EQ(FindStageRecord(-1, 0), nullptr);
}

TEST(RecordsTest, AreaRecordsCarryNamesCountsAndSlimes) {
    MakeProgressRecords();
    const AreaRecord* first = FindAreaRecord(0);
    EXPECT_STREQ(first->name, "第一区画");
    // The byte length is checked apart from the text, so the four characters of the name must take
    // exactly eight bytes.
    EXPECT_EQ(std::strlen(first->name), 8u);
    EXPECT_EQ(first->stageCount, 6);
    EXPECT_EQ(first->runSlimes, 24);
    EXPECT_EQ(first->stagesOpen, 0);
    const AreaRecord* last = FindAreaRecord(7);
    EXPECT_STREQ(last->name, "最深部　");
    EXPECT_EQ(last->stageCount, 1);
    EXPECT_EQ(last->itemCode, 119);
    EXPECT_EQ(last->fewestSlimesUsed, 999);

    // With saving off, building the records opens stages at once: area 2 shows 5 open, where area
    // 0 showed 0 with saving on. The flag is set back so later tests build with saving on.
    g_SaveEnabled = 0;
    MakeProgressRecords();
    EXPECT_EQ(FindAreaRecord(2)->stagesOpen, 5);
    g_SaveEnabled = 1;
}

TEST(RecordsTest, RunStartTakesSlimesFromTheRecordsAndIgnoresAResumePointOffTheStages) {
    MakeProgressRecords();
    ASSERT_TRUE(StartRun(2, 2));
    EXPECT_EQ(g_Stage, 11);
    EXPECT_EQ(g_PlayMode, 1);
    EXPECT_EQ(g_AreaStage, 1);
    EXPECT_EQ(g_Lives, 5);
    EXPECT_EQ(g_Scene, 3);
    EXPECT_EQ(g_RunStartRequest, 1);

    // A resume point whose stage lies within area 3 is taken as it stands: stage, area stage,
    // slimes and play time all come from it.
    g_ResumeRecords[3] = ResumeRecord{17, 3, 2, 9, 9, 1200, 1};
    ASSERT_TRUE(StartRun(3, 0));
    EXPECT_EQ(g_Stage, 17);
    EXPECT_EQ(g_AreaStage, 2);
    EXPECT_EQ(g_Lives, 9);
    EXPECT_EQ(g_PlayTime, 1200);

    // Stage 640 lies off the stages, so this resume point is ignored and the run starts as it
    // would without one, with 24 slimes and no play time.
    g_ResumeRecords[4] = ResumeRecord{640, 4, 2, 9, 9, 1200, 1};
    ASSERT_TRUE(StartRun(4, 0));
    EXPECT_EQ(g_Stage, 19);
    EXPECT_EQ(g_Lives, 24);
    EXPECT_EQ(g_PlayTime, 0);

    EXPECT_FALSE(StartRun(8, 0));
    EXPECT_FALSE(StartRun(0, 9));
}

}  // namespace
