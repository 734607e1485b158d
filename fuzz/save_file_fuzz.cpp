// The save file reader on any bytes, then SaveGame and a second read into fresh records: a save written
// from any input must read back unchanged, and a second save must write the same bytes.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_support.h"
#include "progress/progress.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "system/game_globals.h"

namespace {

void FreshProgress() {
    MakeProgressRecords();
    std::memset(g_ResumeRecords, 0, sizeof g_ResumeRecords);
    InitAreaSaveDefaults();
    InitStageSaveDefaults();
}

std::string FileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool SameStage(const StageRecord& a, const StageRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameArea(const AreaRecord& a, const AreaRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Records {
    StageRecord stages[kStageRecordCount];
    AreaRecord areas[kAreaCount];
    ResumeRecord resumes[kAreaCount];

    void Take() {
        for (int i = 0; i < kStageRecordCount; ++i) stages[i] = *g_StageRecords[i];
        for (int a = 0; a < kAreaCount; ++a) areas[a] = *g_AreaRecords[a];
        std::memcpy(resumes, g_ResumeRecords, sizeof resumes);
    }
    bool Match() const {
        for (int i = 0; i < kStageRecordCount; ++i) {
            if (!SameStage(stages[i], *g_StageRecords[i])) return false;
        }
        for (int a = 0; a < kAreaCount; ++a) {
            if (!SameArea(areas[a], *g_AreaRecords[a])) return false;
        }
        return std::memcmp(resumes, g_ResumeRecords, sizeof resumes) == 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Records written;
    EnterFuzzDataDir();
    g_SaveEnabled = 1;
    FreshProgress();
    WriteFuzzFile(kSaveFileName, data, size);
    ReadSaveFile();

    // An area run in the first area at its first stage, as a play would leave it.
    g_PlayMode = 0;
    g_Area = 0;
    g_AreaStage = 0;
    g_Stage = kAreaFirstStage[0];
    g_PlayTime = 0;
    g_EntryLives = g_AreaRecords[0]->runSlimes;
    SaveGame();
    written.Take();
    const std::string first = FileBytes(kSaveFileName);
    if (first.size() != static_cast<size_t>(kSaveFileSize)) FuzzFault("the save is not a whole file");

    FreshProgress();
    ReadSaveFile();
    if (!written.Match()) FuzzFault("the save does not read back");
    SaveGame();
    if (FileBytes(kSaveFileName) != first) FuzzFault("a second save writes other bytes");
    return 0;
}
