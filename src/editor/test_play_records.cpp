/*
 * Snapshots the stage, area and resume records, the raw save buffers and the saving switch into
 * one file-local copy and turns saving off; the end call writes all of it back. The kept flag
 * pairs the calls: a second begin keeps the first snapshot, and an end without a begin changes
 * nothing.
 */
#include "editor/test_play_records.h"

#include <cstring>

#include "progress/records.h"
#include "progress/save_file.h"

namespace {

struct KeptRecords {
    bool kept = false;
    int saveEnabled = 1;
    StageRecord stages[kStageRecordCount];
    AreaRecord areas[kAreaCount];
    ResumeRecord resumes[kAreaCount];
    unsigned char areaSaveBuf[kAreaCount][kAreaRecordBytes];
    unsigned char stageSaveBuf[kStageRecordCount][kStageRecordBytes];
};

KeptRecords g_Kept;

}  // namespace

void BeginTestPlayRecords() {
    if (g_Kept.kept) return;
    g_Kept.kept = true;
    g_Kept.saveEnabled = g_SaveEnabled;
    // Stage and area records are reached through pointers, so each pointed-to record is copied;
    // the other arrays are copied whole.
    for (int i = 0; i < kStageRecordCount; ++i) g_Kept.stages[i] = *g_StageRecords[i];
    for (int a = 0; a < kAreaCount; ++a) g_Kept.areas[a] = *g_AreaRecords[a];
    std::memcpy(g_Kept.resumes, g_ResumeRecords, sizeof g_ResumeRecords);
    std::memcpy(g_Kept.areaSaveBuf, g_AreaSaveBuf, sizeof g_AreaSaveBuf);
    std::memcpy(g_Kept.stageSaveBuf, g_StageSaveBuf, sizeof g_StageSaveBuf);
    g_SaveEnabled = 0;
}

void EndTestPlayRecords() {
    if (!g_Kept.kept) return;
    g_Kept.kept = false;
    for (int i = 0; i < kStageRecordCount; ++i) *g_StageRecords[i] = g_Kept.stages[i];
    for (int a = 0; a < kAreaCount; ++a) *g_AreaRecords[a] = g_Kept.areas[a];
    std::memcpy(g_ResumeRecords, g_Kept.resumes, sizeof g_ResumeRecords);
    std::memcpy(g_AreaSaveBuf, g_Kept.areaSaveBuf, sizeof g_AreaSaveBuf);
    std::memcpy(g_StageSaveBuf, g_Kept.stageSaveBuf, sizeof g_StageSaveBuf);
    g_SaveEnabled = g_Kept.saveEnabled;
}
