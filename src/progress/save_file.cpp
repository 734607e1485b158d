#include "progress/save_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fresh_file.h"
#include "progress/save_store.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"

unsigned char g_AreaSaveBuf[kAreaCount][kAreaRecordBytes];
unsigned char g_StageSaveBuf[kStageRecordCount][kStageRecordBytes];
void (*g_SaveWriteStepHook)() = nullptr;
ssize_t (*g_SaveWriteCall)(int fd, const void* data, size_t size) = nullptr;
int g_SaveFailed = 0;

namespace {

// Offsets in a serialised area record.
enum AreaField {
    kAreaReserved1 = 4,
    kAreaReserved2 = 8,
    kAreaCleared = 12,
    kAreaReserved3 = 16,
    kAreaAllItemsOwned = 20,
    kAreaBestTime = 24,
    kAreaRunSlimes = 28,
    kAreaReserved4 = 32,
    kAreaFewestSlimesUsed = 36,
    kAreaName = 40,
    kAreaItemCode = 72,
    kAreaStagesOpen = 76,
    kAreaStageCount = 80,
    kAreaNextStage = 84,
};

// Offsets in a serialised stage record.
enum StageField {
    kStageReserved1 = 4,
    kStageReserved2 = 8,
    kStageChallengeCleared = 12,
    kStageCleared = 16,
    kStageItemPicked = 20,
    kStageItemOwned = 24,
    kStageBestTime = 28,
    kStageDidozBudget = 32,
    kStageChallengeSlimes = 36,
    kStageFewestSlimesUsed = 40,
};

int GetInt(const unsigned char* bytes) {
    const unsigned int value =
        static_cast<unsigned int>(bytes[0]) | static_cast<unsigned int>(bytes[1]) << 8 |
        static_cast<unsigned int>(bytes[2]) << 16 | static_cast<unsigned int>(bytes[3]) << 24;
    return static_cast<int>(value);
}

void PutInt(unsigned char* bytes, int value) {
    const unsigned int bits = static_cast<unsigned int>(value);
    bytes[0] = static_cast<unsigned char>(bits);
    bytes[1] = static_cast<unsigned char>(bits >> 8);
    bytes[2] = static_cast<unsigned char>(bits >> 16);
    bytes[3] = static_cast<unsigned char>(bits >> 24);
}

void RunSaveWriteStep() {
    if (g_SaveWriteStepHook != nullptr) g_SaveWriteStepHook();
}

// The reasons said since the last save that succeeded.
std::vector<std::string>& ReasonsTold() {
    static std::vector<std::string> told;
    return told;
}

// Said on stderr once per reason, however often the game tries again, and shown on screen until a save
// succeeds: a player who quits now loses every clear since the last save.
void TellSaveFailure(const std::string& reason) {
    constexpr size_t kMostReasonsTold = 32;
    std::vector<std::string>& told = ReasonsTold();
    g_SaveFailed = 1;
    if (std::find(told.begin(), told.end(), reason) != told.end() || told.size() >= kMostReasonsTold) return;
    told.push_back(reason);
    std::fprintf(stderr, "miltafone: the game cannot be saved: %s\n", reason.c_str());
}

void ClearSaveFailure() {
    g_SaveFailed = 0;
    ReasonsTold().clear();
}

bool IsFlag(int value) { return value == 0 || value == 1; }

ResumeRecord DecodeResume(const unsigned char* bytes) {
    return ResumeRecord{GetInt(bytes),      GetInt(bytes + 4),  GetInt(bytes + 8), GetInt(bytes + 12),
                        GetInt(bytes + 16), GetInt(bytes + 20), GetInt(bytes + 24)};
}

void EncodeResume(const ResumeRecord& resume, unsigned char* bytes) {
    PutInt(bytes, resume.stage);
    PutInt(bytes + 4, resume.area);
    PutInt(bytes + 8, resume.areaStage);
    PutInt(bytes + 12, resume.entryLives);
    PutInt(bytes + 16, resume.lives);
    PutInt(bytes + 20, resume.playTime);
    PutInt(bytes + 24, resume.valid);
}

// Far more slimes than any stage or area grants, and far enough from the int's end that one-ups and the
// slimes-used sums can count on from any of them.
constexpr int kMostSlimes = 1000000;

// A resume point must name a stage slot and a record slot: a run starts from it.
bool ResumeIsSound(const ResumeRecord& resume) {
    return resume.stage >= 0 && resume.stage < kStageCount && resume.areaStage >= 0 &&
           resume.areaStage < kStagesPerArea && IsFlag(resume.valid) && resume.lives >= 0 &&
           resume.lives <= kMostSlimes && resume.playTime >= 0 && resume.playTime <= kLongestPlayTime;
}

bool IsTime(int value) { return value >= 0; }
bool IsSlimeGrant(int value) { return value >= 1 && value <= kMostSlimes; }
bool IsTileCode(int value) { return value >= 0 && value <= 255; }

// A field of a serialised record with the values the game could have written into it.
struct FieldCheck {
    int offset;
    bool (*sound)(int value);
};

// Copies the field from the file's record unless its value is one the game could not have written; then
// the field keeps what the buffer held. Fields are judged one by one, so one damaged value does not
// cost the others.
void TakeField(const unsigned char* file, unsigned char* buffer, const FieldCheck& check) {
    if (check.sound == nullptr || check.sound(GetInt(file + check.offset))) {
        std::memcpy(buffer + check.offset, file + check.offset, 4);
    }
}

// The stage count bounds the record slots and stage numbers of the area, the item code picks a tile
// picture and the name is drawn up to its terminator. stagesOpen depends on the stage count taken and
// is trimmed to it; the fields without a check hold any value the game keeps or counts.
void TakeAreaBytes(int area, const unsigned char* file, unsigned char* buffer) {
    static const FieldCheck kChecks[] = {
        {0, nullptr},  // reserved0, never set
        {kAreaReserved1, nullptr},
        {kAreaReserved2, nullptr},
        {kAreaCleared, IsFlag},
        {kAreaReserved3, nullptr},
        {kAreaAllItemsOwned, IsFlag},
        {kAreaBestTime, IsTime},
        {kAreaRunSlimes, IsSlimeGrant},
        {kAreaReserved4, nullptr},
        {kAreaFewestSlimesUsed, nullptr},
        {kAreaItemCode, IsTileCode},
        {kAreaNextStage, nullptr},
    };
    for (const FieldCheck& check : kChecks) TakeField(file, buffer, check);

    const int stageCount = GetInt(file + kAreaStageCount);
    if (stageCount >= 1 && stageCount <= kStagesPerArea &&
        kAreaFirstStage[area] + stageCount <= kStageCount) {
        PutInt(buffer + kAreaStageCount, stageCount);
    }
    // Fewer than none keeps the stages opened so far.
    const int stagesOpen = GetInt(file + kAreaStagesOpen);
    if (stagesOpen >= 0) PutInt(buffer + kAreaStagesOpen, stagesOpen);
    const int shownStages = GetInt(buffer + kAreaStageCount);
    if (GetInt(buffer + kAreaStagesOpen) > shownStages) PutInt(buffer + kAreaStagesOpen, shownStages);

    // The name with the bytes after its terminator, or none of it.
    if (std::memchr(file + kAreaName, 0, kAreaNameSize) != nullptr) {
        std::memcpy(buffer + kAreaName, file + kAreaName, kAreaNameSize);
    }
}

void TakeStageBytes(const unsigned char* file, unsigned char* buffer) {
    static const FieldCheck kChecks[] = {
        {0, nullptr},  // reserved0, never set
        {kStageReserved1, nullptr},
        {kStageReserved2, nullptr},
        {kStageChallengeCleared, IsFlag},
        {kStageCleared, IsFlag},
        {kStageItemPicked, IsFlag},
        {kStageItemOwned, IsFlag},
        {kStageBestTime, IsTime},
        {kStageDidozBudget, nullptr},
        {kStageChallengeSlimes, IsSlimeGrant},
        {kStageFewestSlimesUsed, nullptr},
    };
    for (const FieldCheck& check : kChecks) TakeField(file, buffer, check);
}

struct SaveBufferInit {
    SaveBufferInit() {
        InitAreaSaveDefaults();
        InitStageSaveDefaults();
    }
} g_SaveBufferInit;

}  // namespace

void InitStageSaveDefaults() {
    for (unsigned char* bytes : g_StageSaveBuf) {
        std::memset(bytes, 0, kStageRecordBytes);
        PutInt(bytes + kStageBestTime, 60000);
        PutInt(bytes + kStageDidozBudget, 20);
        PutInt(bytes + kStageChallengeSlimes, 15);
    }
}

void InitAreaSaveDefaults() {
    for (unsigned char* bytes : g_AreaSaveBuf) {
        std::memset(bytes, 0, kAreaRecordBytes);
        PutInt(bytes + kAreaBestTime, 1000);
        PutInt(bytes + kAreaRunSlimes, 20);
        PutInt(bytes + kAreaReserved4, 15);
    }
}

void StoreProgress() {
    for (int a = 0; a < kAreaCount; ++a) {
        const AreaRecord& record = *g_AreaRecords[a];
        unsigned char* bytes = g_AreaSaveBuf[a];
        PutInt(bytes + kAreaReserved1, record.reserved1);
        PutInt(bytes + kAreaReserved2, record.reserved2);
        PutInt(bytes + kAreaCleared, record.cleared);
        PutInt(bytes + kAreaReserved3, record.reserved3);
        PutInt(bytes + kAreaAllItemsOwned, record.allItemsOwned);
        PutInt(bytes + kAreaBestTime, record.bestTime);
        PutInt(bytes + kAreaRunSlimes, record.runSlimes);
        PutInt(bytes + kAreaReserved4, record.reserved4);
        PutInt(bytes + kAreaFewestSlimesUsed, record.fewestSlimesUsed);
        // Up to and including the terminator, which a name longer than its field gets in its last byte.
        int nameLength = 0;
        while (nameLength < kAreaNameSize - 1 && record.name[nameLength] != 0) ++nameLength;
        std::memcpy(bytes + kAreaName, record.name, nameLength);
        bytes[kAreaName + nameLength] = 0;
        PutInt(bytes + kAreaItemCode, record.itemCode);
        PutInt(bytes + kAreaStagesOpen, record.stagesOpen);
        PutInt(bytes + kAreaStageCount, record.stageCount);
        PutInt(bytes + kAreaNextStage, record.nextStage);
    }
    for (int i = 0; i < kStageRecordCount; ++i) {
        const StageRecord& record = *g_StageRecords[i];
        unsigned char* bytes = g_StageSaveBuf[i];
        PutInt(bytes + kStageReserved1, record.reserved1);
        PutInt(bytes + kStageReserved2, record.reserved2);
        PutInt(bytes + kStageChallengeCleared, record.challengeCleared);
        PutInt(bytes + kStageCleared, record.cleared);
        PutInt(bytes + kStageItemPicked, record.itemPicked);
        PutInt(bytes + kStageItemOwned, record.itemOwned);
        PutInt(bytes + kStageBestTime, record.bestTime);
        PutInt(bytes + kStageDidozBudget, record.didozBudget);
        PutInt(bytes + kStageChallengeSlimes, record.challengeSlimes);
        PutInt(bytes + kStageFewestSlimesUsed, record.fewestSlimesUsed);
    }
}

void LoadProgress() {
    for (int a = 0; a < kAreaCount; ++a) {
        AreaRecord& record = *g_AreaRecords[a];
        const unsigned char* bytes = g_AreaSaveBuf[a];
        record.reserved1 = GetInt(bytes + kAreaReserved1);
        record.reserved2 = GetInt(bytes + kAreaReserved2);
        record.cleared = GetInt(bytes + kAreaCleared);
        record.reserved3 = GetInt(bytes + kAreaReserved3);
        record.allItemsOwned = GetInt(bytes + kAreaAllItemsOwned);
        record.bestTime = GetInt(bytes + kAreaBestTime);
        record.runSlimes = GetInt(bytes + kAreaRunSlimes);
        record.reserved4 = GetInt(bytes + kAreaReserved4);
        record.fewestSlimesUsed = GetInt(bytes + kAreaFewestSlimesUsed);
        // The record's name always ends within its 32 bytes, whatever the buffer holds.
        std::memset(record.name, 0, kAreaNameSize);
        for (int c = 0; c < kAreaNameSize - 1 && bytes[kAreaName + c] != 0; ++c) {
            record.name[c] = static_cast<char>(bytes[kAreaName + c]);
        }
        record.itemCode = GetInt(bytes + kAreaItemCode);
        record.stagesOpen = GetInt(bytes + kAreaStagesOpen);
        record.stageCount = GetInt(bytes + kAreaStageCount);
        record.nextStage = GetInt(bytes + kAreaNextStage);
    }
    for (int i = 0; i < kStageRecordCount; ++i) {
        StageRecord& record = *g_StageRecords[i];
        const unsigned char* bytes = g_StageSaveBuf[i];
        record.reserved1 = GetInt(bytes + kStageReserved1);
        record.reserved2 = GetInt(bytes + kStageReserved2);
        record.challengeCleared = GetInt(bytes + kStageChallengeCleared);
        record.cleared = GetInt(bytes + kStageCleared);
        record.itemPicked = GetInt(bytes + kStageItemPicked);
        record.itemOwned = GetInt(bytes + kStageItemOwned);
        record.bestTime = GetInt(bytes + kStageBestTime);
        record.didozBudget = GetInt(bytes + kStageDidozBudget);
        record.challengeSlimes = GetInt(bytes + kStageChallengeSlimes);
        record.fewestSlimesUsed = GetInt(bytes + kStageFewestSlimesUsed);
    }
}

void ReadSaveFile() {
    if (g_SaveEnabled != 1) return;
    // Bytes past the three blocks are not read.
    unsigned char image[kSaveFileSize];
    std::string reason;
    const long read = ReadStoreFile(kSaveFileName, image, kSaveFileSize, reason);
    if (read < 0) {
        // Saving over it would fail as well: the player is told before any progress is played for.
        TellSaveFailure(reason);
        return;
    }
    if (read == 0) return;
    const size_t length = static_cast<size_t>(read);

    // The buffers first mirror the records, so that a record the file does not hold in full, or a field
    // it holds damaged, keeps its value through LoadProgress.
    StoreProgress();
    for (int a = 0; a < kAreaCount; ++a) {
        const size_t offset = kResumeBlockOffset + a * kResumeRecordBytes;
        if (offset + kResumeRecordBytes > length) break;
        const ResumeRecord resume = DecodeResume(image + offset);
        if (ResumeIsSound(resume)) g_ResumeRecords[a] = resume;
    }
    for (int a = 0; a < kAreaCount; ++a) {
        const size_t offset = kAreaBlockOffset + a * kAreaRecordBytes;
        if (offset + kAreaRecordBytes > length) break;
        TakeAreaBytes(a, image + offset, g_AreaSaveBuf[a]);
    }
    for (int i = 0; i < kStageRecordCount; ++i) {
        const size_t offset = kStageBlockOffset + i * kStageRecordBytes;
        if (offset + kStageRecordBytes > length) break;
        TakeStageBytes(image + offset, g_StageSaveBuf[i]);
    }
    LoadProgress();
}

bool WriteSaveFile() {
    if (g_SaveEnabled != 1) return false;
    StoreProgress();
    unsigned char image[kSaveFileSize];
    for (int a = 0; a < kAreaCount; ++a) {
        EncodeResume(g_ResumeRecords[a], image + kResumeBlockOffset + a * kResumeRecordBytes);
    }
    std::memcpy(image + kAreaBlockOffset, g_AreaSaveBuf, sizeof g_AreaSaveBuf);
    std::memcpy(image + kStageBlockOffset, g_StageSaveBuf, sizeof g_StageSaveBuf);

    // Block by block, each a step where an interruption test can stop the writer.
    const size_t blockEnds[] = {kAreaBlockOffset, kStageBlockOffset, kSaveFileSize};
    ReplaceRules rules;
    rules.sync = true;
    rules.step = RunSaveWriteStep;
    rules.write = g_SaveWriteCall;
    std::string reason;
    if (!ReplaceWholeFile(kSaveFileName, image, blockEnds, 3, rules, reason)) {
        TellSaveFailure(reason);
        return false;
    }
    ClearSaveFailure();
    return true;
}
