#include "progress/progress.h"

#include "platform/sound.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kClearSound = 16;
constexpr int kStageOnSound = 15;

// The clear fanfare over the play music, which is turned down for it.
void PlayClearFanfare() {
    PlayEventSound(kClearSound);
    SetSoundHandleVolume(128, g_BgmPlay1);
    SetSoundHandleVolume(96, g_BgmPlay2);
}

// Area 0 counts the item of its stage 5 alone; every other area needs the items of all its stages.
int AllItemsOwned(int area, const AreaRecord& record) {
    if (area == 0) return g_StageRecords[5]->itemOwned != 0 ? 1 : 0;
    const int stages = record.stageCount < kStagesPerArea ? record.stageCount : kStagesPerArea;
    for (int k = 0; k < stages; ++k) {
        if (g_StageRecords[area * kStagesPerArea + k]->itemOwned == 0) return 0;
    }
    return 1;
}

// The current area run's resume point (area mode only); R.lives is the run start's and the clears'.
void StoreResumePoint(int stage, int areaStage, int playTime) {
    if (g_PlayMode != 0 || g_Area < 0 || g_Area >= kAreaCount) return;
    ResumeRecord& resume = g_ResumeRecords[g_Area];
    resume.area = g_Area;
    resume.areaStage = areaStage;
    resume.playTime = playTime;
    resume.stage = stage;
    resume.entryLives = g_EntryLives;
    resume.valid = 1;
}

void RecordChallengeClear(StageRecord& stage) {
    PlayClearFanfare();
    stage.challengeCleared = 1;
    if (stage.bestTime >= g_PlayTime) stage.bestTime = g_PlayTime;
    const int used = stage.challengeSlimes - g_Lives;
    if (used <= stage.fewestSlimesUsed) stage.fewestSlimesUsed = used;
}

void RecordAreaModeClear(int areaStage, AreaRecord& area, ResumeRecord& resume) {
    if (areaStage == area.stageCount - 1) {
        PlayClearFanfare();
        if (area.bestTime >= g_PlayTime) area.bestTime = g_PlayTime;
        const int used = area.runSlimes - g_Lives;
        if (used <= area.fewestSlimesUsed) area.fewestSlimesUsed = used;
        area.cleared = 1;
        g_PlayTime = 0;
        resume.valid = 0;
    } else {
        PlayEventSound(kStageOnSound);
        g_EntryLives = g_Lives;
        // The run resumes at the next stage as it will start, so closing the game during or after the
        // transition never costs the stage just cleared. The play update moves g_Stage on only after
        // this, and counts the clear's own frame after it too; the transition counts no time.
        const int nextStartTime = g_PlayTime < kLongestPlayTime ? g_PlayTime + 1 : g_PlayTime;
        StoreResumePoint(g_Stage + 1, areaStage + 1, nextStartTime);
        resume.lives = g_Lives;
    }
    g_AreaStage = areaStage + 1;
    area.nextStage = areaStage + 1;
    if (area.stagesOpen < areaStage + 1) area.stagesOpen = areaStage + 1;
}

}  // namespace

void RecordStageClear() {
    const int a = g_Area;
    const int k = g_AreaStage;
    StageRecord* stage = FindStageRecord(a, k);
    AreaRecord* area = FindAreaRecord(a);
    // A run outside the records has nothing to record.
    if (stage == nullptr || area == nullptr) return;

    stage->cleared = 1;
    if (stage->itemPicked == 1) {
        stage->itemOwned = 1;
        stage->itemPicked = 0;
    }
    if (g_PlayMode == 1) RecordChallengeClear(*stage);
    area->allItemsOwned = AllItemsOwned(a, *area);
    if (g_PlayMode == 0) RecordAreaModeClear(k, *area, g_ResumeRecords[a]);
    WriteSaveFile();
}

void SaveGame() {
    StoreResumePoint(g_Stage, g_AreaStage, g_PlayTime);
    WriteSaveFile();
}
