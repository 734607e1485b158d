/*
 * Maps a stage-select choice to a stage slot and starts the run. StartRun rejects choices with no
 * stage, picks the play music by area, and sets the play globals. An area run resumes from a
 * usable save record or starts with the area's slime count; a challenge run takes its lives from
 * the stage record.
 */
#include "scenes/run_start.h"

#include "objects/rain.h"
#include "platform/sound.h"
#include "progress/records.h"
#include "scenes/play_flow_flags.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

// A resume point read from the save file is used only when it names a stage slot and record.
bool ResumeIsUsable(const ResumeRecord& resume) {
    // Both stage numbers must be in range before they can index slots or records.
    return resume.valid == 1 && resume.stage >= 0 && resume.stage < kStageCount && resume.areaStage >= 0 &&
           resume.areaStage < kStagesPerArea;
}

}  // namespace

int RunStageSlot(int area, int line) {
    if (area < 0 || area >= kAreaCount || line < 0 || line > kStagesPerArea) return -1;
    const int stage = line == 0 ? kAreaFirstStage[area] : kAreaFirstStage[area] + line - 1;
    return stage < kStageCount ? stage : -1;
}

bool StartRun(int area, int line) {
    const int stage = RunStageSlot(area, line);
    if (stage < 0) return false;

    g_FinalTriggerFired = 0;
    g_EndingNext = 0;
    // Areas 0 to 3 start the first play track, 4 to 6 the second, and higher areas start none.
    if (area <= 3) {
        StartSoundPlayback(g_BgmPlay1, kPlayLoop, 1);
    } else if (area <= 6) {
        StartSoundPlayback(g_BgmPlay2, kPlayLoop, 1);
    }
    StopSoundPlayback(g_BgmSelect);

    g_Scene = 3;
    g_Stage = stage;
    g_PlayMode = line == 0 ? 0 : 1;
    g_AreaStage = line == 0 ? 0 : line - 1;
    g_RunStartRequest = 1;
    g_Area = area;
    g_PlayTime = 0;

    if (line == 0) {
        const AreaRecord* record = g_AreaRecords[area];
        ResumeRecord& resume = g_ResumeRecords[area];
        g_AreaStage = 0;
        g_Lives = record->runSlimes;
        // A usable resume point overrides the stage, area stage, time and lives. Otherwise its
        // lives are reset to the area's run count.
        if (ResumeIsUsable(resume)) {
            resume.area = area;
            g_AreaStage = resume.areaStage;
            g_Stage = resume.stage;
            g_PlayTime = resume.playTime;
            g_Lives = resume.lives;
            g_EntryLives = resume.lives;
        } else {
            resume.lives = record->runSlimes;
            g_EntryLives = record->runSlimes;
        }
    } else {
        // Challenge records are indexed by area times kStagesPerArea plus line minus 1.
        const StageRecord* record = g_StageRecords[area * kStagesPerArea + line - 1];
        g_Lives = record->challengeSlimes;
        g_EntryLives = record->challengeSlimes;
    }
    return true;
}
