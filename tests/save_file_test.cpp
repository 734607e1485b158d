// The save file and the clear bookkeeping: layout, round trip, damaged files, failed writes, and what a
// clear records in challenge and area mode.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fresh_file.h"
#include "progress/progress.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "support/headless_game.h"
#include "support/process_faults.h"
#include "system/game_globals.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int IntAt(const std::string& bytes, size_t offset) {
    unsigned int value = 0;
    for (int b = 3; b >= 0; --b) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + b));
    return static_cast<int>(value);
}

void PutIntAt(std::string& bytes, size_t offset, int value) {
    for (int b = 0; b < 4; ++b)
        bytes.at(offset + b) = static_cast<char>(static_cast<unsigned int>(value) >> (8 * b));
}

size_t AreaOffset(int area, int field) { return kAreaBlockOffset + area * kAreaRecordBytes + field; }
size_t StageOffset(int index, int field) { return kStageBlockOffset + index * kStageRecordBytes + field; }

std::string Path(const TempDir& dir, const char* name) { return dir.path() + "/" + name; }

fs::perms Mode(const std::string& path) { return fs::status(path).permissions(); }

// The temporary files of the save in the folder, whatever process left them.
std::vector<std::string> Temporaries(const TempDir& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryNameOf(name, kSaveFileName)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Folders under every temporary name this process may take: no save can be begun.
void BlockTemporaries(const TempDir& dir) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt)
        fs::create_directory(Path(dir, TemporaryNameOf(kSaveFileName, attempt).c_str()));
}
void UnblockTemporaries(const TempDir& dir) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt)
        fs::remove(Path(dir, TemporaryNameOf(kSaveFileName, attempt).c_str()));
}

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() { ResetProgress(); }
    ~SaveFileTest() override {
        g_SaveEnabled = 1;
        g_SaveFailed = 0;
        g_SaveWriteCall = nullptr;
    }

    // The state of a fresh start: default buffers, records as made, no resume points.
    static void ResetProgress() {
        g_SaveEnabled = 1;
        InitAreaSaveDefaults();
        InitStageSaveDefaults();
        MakeProgressRecords();
        for (ResumeRecord& resume : g_ResumeRecords) resume = ResumeRecord{};
    }

    std::string SaveBytes() const { return FileBytes(dir_.path() + "/" + kSaveFileName); }

    TempDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
};

// Distinct values, all of them values the game could have written, in every saved field.
void FillEveryField() {
    for (int a = 0; a < kAreaCount; ++a) {
        AreaRecord& area = *g_AreaRecords[a];
        area = AreaRecord{};
        area.reserved1 = 100 * a + 1;
        area.reserved2 = 100 * a + 2;
        area.cleared = a % 2;
        area.reserved3 = 100 * a + 3;
        area.allItemsOwned = (a + 1) % 2;
        area.bestTime = 5000 + a;
        area.runSlimes = 10 + a;
        area.reserved4 = 20 + a;
        area.fewestSlimesUsed = 30 + a;
        std::snprintf(area.name, sizeof area.name, "区画%d", a);
        area.itemCode = 200 + a;
        area.stageCount = 1 + (a + 3) % kStagesPerArea;
        area.stagesOpen = area.stageCount / 2;
        area.nextStage = 40 + a;
        g_ResumeRecords[a] = ResumeRecord{a * 8, a, a, 60 + a, 70 + a, 80 + a, a % 2};
    }
    for (int i = 0; i < kStageRecordCount; ++i) {
        StageRecord& stage = *g_StageRecords[i];
        stage.challengeCleared = i % 2;
        stage.reserved1 = 7 * i + 1;
        stage.reserved2 = 7 * i + 2;
        stage.cleared = i / 2 % 2;
        stage.itemPicked = i / 4 % 2;
        stage.itemOwned = i / 8 % 2;
        stage.bestTime = 1000 + i;
        stage.didozBudget = 50 + i;
        stage.challengeSlimes = 1 + i;
        stage.fewestSlimesUsed = -i;  // one-ups can leave more slimes than were granted
    }
}

TEST_F(SaveFileTest, WrittenFileHoldsEveryFieldAtItsOffsetAndReadsBackUnchanged) {
    FillEveryField();
    StageRecord stages[kStageRecordCount];
    AreaRecord areas[kAreaCount];
    ResumeRecord resumes[kAreaCount];
    for (int i = 0; i < kStageRecordCount; ++i) stages[i] = *g_StageRecords[i];
    for (int a = 0; a < kAreaCount; ++a) areas[a] = *g_AreaRecords[a];
    std::memcpy(resumes, g_ResumeRecords, sizeof resumes);

    ASSERT_TRUE(WriteSaveFile());
    std::string bytes = SaveBytes();
    ASSERT_EQ(bytes.size(), 3744u);
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{});
    EXPECT_EQ(IntAt(bytes, 3 * 28 + 20), 83);       // resume 3 playTime
    EXPECT_EQ(IntAt(bytes, 224 + 2 * 88 + 80), 6);  // area 2 stageCount
    EXPECT_EQ(bytes.substr(224 + 5 * 88 + 40, 5),
              "\x8b\xe6\x89\xe6"
              "5");  // area 5 name, Shift-JIS
    EXPECT_EQ(bytes[224 + 5 * 88 + 40 + 5], '\0');
    EXPECT_EQ(IntAt(bytes, 928 + 13 * 44 + 28), 1013);                   // stage 13 bestTime
    EXPECT_EQ(bytes.substr(928 + 63 * 44 + 40, 4), "\xc1\xff\xff\xff");  // stage 63 fewestSlimesUsed -63

    // Fields the game never sets keep what the file held, through a read and the next write.
    PutIntAt(bytes, AreaOffset(1, 0), 12345);
    PutIntAt(bytes, StageOffset(9, 0), -7);
    bytes[AreaOffset(4, 40 + 20)] = 'x';
    dir_.WriteFile(kSaveFileName, bytes);

    ResetProgress();
    ReadSaveFile();
    for (int i = 0; i < kStageRecordCount; ++i) {
        EXPECT_EQ(std::memcmp(g_StageRecords[i], &stages[i], sizeof(StageRecord)), 0) << "stage " << i;
    }
    for (int a = 0; a < kAreaCount; ++a) {
        EXPECT_EQ(std::memcmp(g_AreaRecords[a], &areas[a], sizeof(AreaRecord)), 0) << "area " << a;
    }
    EXPECT_EQ(std::memcmp(g_ResumeRecords, resumes, sizeof resumes), 0);

    ASSERT_TRUE(WriteSaveFile());
    EXPECT_EQ(SaveBytes(), bytes);
}

// Taken before any test moves into its temporary directory.
const fs::path kSourceDir = fs::absolute(fs::path(RepoDataDir()).parent_path());

template <class Record>
struct IntField {
    const char* name;
    int offset;  // in the serialised record
    int Record::*field;
};

const IntField<ResumeRecord> kResumeFields[] = {
    {"stage", 0, &ResumeRecord::stage},         {"area", 4, &ResumeRecord::area},
    {"areaStage", 8, &ResumeRecord::areaStage}, {"entryLives", 12, &ResumeRecord::entryLives},
    {"lives", 16, &ResumeRecord::lives},        {"playTime", 20, &ResumeRecord::playTime},
    {"valid", 24, &ResumeRecord::valid},
};
const IntField<AreaRecord> kAreaFields[] = {
    {"reserved1", 4, &AreaRecord::reserved1},
    {"reserved2", 8, &AreaRecord::reserved2},
    {"cleared", 12, &AreaRecord::cleared},
    {"reserved3", 16, &AreaRecord::reserved3},
    {"allItemsOwned", 20, &AreaRecord::allItemsOwned},
    {"bestTime", 24, &AreaRecord::bestTime},
    {"runSlimes", 28, &AreaRecord::runSlimes},
    {"reserved4", 32, &AreaRecord::reserved4},
    {"fewestSlimesUsed", 36, &AreaRecord::fewestSlimesUsed},
    {"itemCode", 72, &AreaRecord::itemCode},
    {"stagesOpen", 76, &AreaRecord::stagesOpen},
    {"stageCount", 80, &AreaRecord::stageCount},
    {"nextStage", 84, &AreaRecord::nextStage},
};
const IntField<StageRecord> kStageFields[] = {
    {"reserved1", 4, &StageRecord::reserved1},
    {"reserved2", 8, &StageRecord::reserved2},
    {"challengeCleared", 12, &StageRecord::challengeCleared},
    {"cleared", 16, &StageRecord::cleared},
    {"itemPicked", 20, &StageRecord::itemPicked},
    {"itemOwned", 24, &StageRecord::itemOwned},
    {"bestTime", 28, &StageRecord::bestTime},
    {"didozBudget", 32, &StageRecord::didozBudget},
    {"challengeSlimes", 36, &StageRecord::challengeSlimes},
    {"fewestSlimesUsed", 40, &StageRecord::fewestSlimesUsed},
};

// A value no other field of the file holds: block, record and field in its digits.
int DistinctValue(int block, int record, int field) { return block * 100000 + record * 100 + field + 1; }

TEST_F(SaveFileTest, EveryFieldLiesAtItsOwnOffset) {
    for (int a = 0; a < kAreaCount; ++a) {
        for (int k = 0; k < static_cast<int>(std::size(kResumeFields)); ++k)
            g_ResumeRecords[a].*kResumeFields[k].field = DistinctValue(1, a, k);
        for (int k = 0; k < static_cast<int>(std::size(kAreaFields)); ++k)
            g_AreaRecords[a]->*kAreaFields[k].field = DistinctValue(2, a, k);
        std::snprintf(g_AreaRecords[a]->name, kAreaNameSize, "name of area %d", a);
    }
    for (int i = 0; i < kStageRecordCount; ++i) {
        for (int k = 0; k < static_cast<int>(std::size(kStageFields)); ++k)
            g_StageRecords[i]->*kStageFields[k].field = DistinctValue(3, i, k);
    }
    ASSERT_TRUE(WriteSaveFile());
    const std::string bytes = SaveBytes();
    ASSERT_EQ(bytes.size(), 3744u);

    for (int a = 0; a < kAreaCount; ++a) {
        for (int k = 0; k < static_cast<int>(std::size(kResumeFields)); ++k) {
            EXPECT_EQ(IntAt(bytes, a * kResumeRecordBytes + kResumeFields[k].offset), DistinctValue(1, a, k))
                << "resume " << a << " " << kResumeFields[k].name;
        }
        for (int k = 0; k < static_cast<int>(std::size(kAreaFields)); ++k) {
            EXPECT_EQ(IntAt(bytes, AreaOffset(a, kAreaFields[k].offset)), DistinctValue(2, a, k))
                << "area " << a << " " << kAreaFields[k].name;
        }
        EXPECT_STREQ(bytes.c_str() + AreaOffset(a, 40), ("name of area " + std::to_string(a)).c_str());
    }
    for (int i = 0; i < kStageRecordCount; ++i) {
        for (int k = 0; k < static_cast<int>(std::size(kStageFields)); ++k) {
            EXPECT_EQ(IntAt(bytes, StageOffset(i, kStageFields[k].offset)), DistinctValue(3, i, k))
                << "stage " << i << " " << kStageFields[k].name;
        }
    }
}

// A file written by an earlier build of the game (with FillEveryField's values) still reads back
// field for field.
TEST_F(SaveFileTest, FileOfAnEarlierBuildReadsBackFieldForField) {
    const fs::path fixture = kSourceDir / "tests/support/savedata_fixture.dat";
    const std::string stored = FileBytes(fixture.string());
    ASSERT_EQ(stored.size(), 3744u) << fixture;
    dir_.WriteFile(kSaveFileName, stored);
    FillEveryField();
    StageRecord stages[kStageRecordCount];
    AreaRecord areas[kAreaCount];
    ResumeRecord resumes[kAreaCount];
    for (int i = 0; i < kStageRecordCount; ++i) stages[i] = *g_StageRecords[i];
    for (int a = 0; a < kAreaCount; ++a) areas[a] = *g_AreaRecords[a];
    std::memcpy(resumes, g_ResumeRecords, sizeof resumes);

    ResetProgress();
    ReadSaveFile();
    for (int i = 0; i < kStageRecordCount; ++i) {
        for (const auto& f : kStageFields)
            EXPECT_EQ(g_StageRecords[i]->*f.field, stages[i].*f.field) << "stage " << i << " " << f.name;
    }
    for (int a = 0; a < kAreaCount; ++a) {
        for (const auto& f : kAreaFields)
            EXPECT_EQ(g_AreaRecords[a]->*f.field, areas[a].*f.field) << "area " << a << " " << f.name;
        EXPECT_STREQ(g_AreaRecords[a]->name, areas[a].name) << "area " << a;
        for (const auto& f : kResumeFields)
            EXPECT_EQ(g_ResumeRecords[a].*f.field, resumes[a].*f.field) << "resume " << a << " " << f.name;
    }
    // Written again, the file comes out byte for byte as it was.
    ASSERT_TRUE(WriteSaveFile());
    EXPECT_TRUE(SaveBytes() == stored);
}

TEST_F(SaveFileTest, MissingFileKeepsTheRecordsAsMade) {
    ReadSaveFile();
    EXPECT_STREQ(g_AreaRecords[2]->name, "第三区画");
    EXPECT_EQ(g_AreaRecords[2]->stageCount, 5);
    EXPECT_EQ(g_AreaRecords[2]->bestTime, 600000);
    EXPECT_EQ(g_StageRecords[9]->challengeSlimes, 3);
    EXPECT_EQ(g_StageRecords[9]->bestTime, 600000);
    EXPECT_EQ(g_ResumeRecords[0].valid, 0);
    EXPECT_FALSE(fs::exists(dir_.path() + "/" + kSaveFileName));
}

struct DamageCase {
    const char* name;
    void (*damage)(std::string& bytes);
    int resumeValid;    // resume point of area 1
    int stagesOpen[4];  // areas 1..4
    int area1Cleared;
    int area1BestTime;
    int stage8Cleared;
    int stage9Cleared;
};

// What the records hold before the damaged file is read, and keep where the file cannot be trusted.
constexpr int kMade = 600000;  // the best time a record is made with

TEST_F(SaveFileTest, DamagedFilesGiveOnlyTheValuesTheGameCouldHaveWritten) {
    const DamageCase kCases[] = {
        {"empty", [](std::string& b) { b.clear(); }, 0, {0, 0, 0, 0}, 0, kMade, 0, 0},
        {"text", [](std::string& b) { b = "not a save file\r\n"; }, 0, {0, 0, 0, 0}, 0, kMade, 0, 0},
        {"cut in area 2",
         [](std::string& b) { b.resize(224 + 2 * 88 + 50); },
         1,
         {2, 0, 0, 0},
         1,
         4321,
         0,
         0},
        {"cut in stage 9",
         [](std::string& b) { b.resize(928 + 9 * 44 + 20); },
         1,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         0},
        {"longer", [](std::string& b) { b.append(500, '\xab'); }, 1, {2, 3, 1, 5}, 1, 4321, 1, 1},
        {"all bits set", [](std::string& b) { b.assign(3744, '\xff'); }, 0, {0, 0, 0, 0}, 0, kMade, 0, 0},
        // One implausible field costs that field alone; stagesOpen is trimmed to the stage count kept.
        {"values off the tables",
         [](std::string& b) {
             PutIntAt(b, 1 * 28 + 0, 640);               // resume stage
             PutIntAt(b, AreaOffset(1, 80), 100);        // stageCount
             PutIntAt(b, AreaOffset(2, 72), 300);        // itemCode
             b.replace(AreaOffset(3, 40), 32, 32, 'A');  // name without terminator
             PutIntAt(b, AreaOffset(4, 76), 7);          // stagesOpen beyond stageCount 6
             PutIntAt(b, StageOffset(8, 36), 0);         // challengeSlimes
         },
         0,
         {2, 3, 1, 6},
         1,
         4321,
         1,
         1},
        {"bad best time and flags",
         [](std::string& b) {
             PutIntAt(b, AreaOffset(1, 24), -1);   // bestTime
             PutIntAt(b, AreaOffset(2, 76), -4);   // stagesOpen
             PutIntAt(b, StageOffset(9, 16), 2);   // cleared
             PutIntAt(b, StageOffset(8, 28), -9);  // bestTime
         },
         1,
         {2, 0, 1, 5},
         1,
         kMade,
         1,
         0},
        // A run starts from the slot its resume point names.
        {"resume stage one past the last slot",
         [](std::string& b) { PutIntAt(b, 1 * 28 + 0, 64); },
         0,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         1},
        {"resume stage in the last slot",
         [](std::string& b) { PutIntAt(b, 1 * 28 + 0, 63); },
         1,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         1},
        // A play time that would leave the counter no room to count on.
        {"huge resume play time",
         [](std::string& b) { PutIntAt(b, 1 * 28 + 20, 2147483000); },
         0,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         1},
        {"longest resume play time",
         [](std::string& b) { PutIntAt(b, 1 * 28 + 20, kLongestPlayTime); },
         1,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         1},
        {"negative resume play time",
         [](std::string& b) { PutIntAt(b, 1 * 28 + 20, -1); },
         0,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         1},
        // Slime counts a one-up could not count on from.
        {"huge slime counts",
         [](std::string& b) {
             PutIntAt(b, 1 * 28 + 16, 2147483647);        // resume lives
             PutIntAt(b, StageOffset(8, 36), 2147483647);  // challengeSlimes
             PutIntAt(b, AreaOffset(2, 28), 2147483647);   // runSlimes
         },
         0,
         {2, 3, 1, 5},
         1,
         4321,
         1,
         1},
    };
    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetProgress();
        g_ResumeRecords[1] = ResumeRecord{7, 1, 1, 20, 19, 3000, 1};
        g_AreaRecords[1]->stagesOpen = 2;
        g_AreaRecords[1]->cleared = 1;
        g_AreaRecords[1]->bestTime = 4321;
        g_AreaRecords[2]->stagesOpen = 3;
        g_AreaRecords[3]->stagesOpen = 1;
        g_AreaRecords[4]->stagesOpen = 5;
        g_StageRecords[8]->cleared = 1;
        g_StageRecords[9]->cleared = 1;
        ASSERT_TRUE(WriteSaveFile());
        std::string bytes = SaveBytes();
        c.damage(bytes);
        dir_.WriteFile(kSaveFileName, bytes);

        ResetProgress();
        ReadSaveFile();
        EXPECT_EQ(g_ResumeRecords[1].valid, c.resumeValid);
        for (int a = 1; a <= 4; ++a)
            EXPECT_EQ(g_AreaRecords[a]->stagesOpen, c.stagesOpen[a - 1]) << "area " << a;
        EXPECT_EQ(g_AreaRecords[1]->cleared, c.area1Cleared);
        EXPECT_EQ(g_AreaRecords[1]->bestTime, c.area1BestTime);
        EXPECT_EQ(g_StageRecords[8]->cleared, c.stage8Cleared);
        EXPECT_EQ(g_StageRecords[9]->cleared, c.stage9Cleared);
        // What is not taken keeps the values the records were made with.
        EXPECT_STREQ(g_AreaRecords[3]->name, "第四区画");
        EXPECT_EQ(g_AreaRecords[1]->stageCount, 4);
        EXPECT_EQ(g_AreaRecords[2]->itemCode, 101);
        EXPECT_EQ(g_StageRecords[8]->challengeSlimes, 4);
        EXPECT_EQ(g_AreaRecords[2]->runSlimes, 29);
        EXPECT_EQ(g_StageRecords[8]->bestTime, 600000);
        EXPECT_EQ(g_StageRecords[20]->bestTime, 600000);
        ASSERT_TRUE(WriteSaveFile());
        EXPECT_EQ(SaveBytes().size(), 3744u);
    }
}

TEST_F(SaveFileTest, SavingDisabledTouchesNoFile) {
    g_SaveEnabled = 0;
    MakeProgressRecords();
    EXPECT_EQ(g_AreaRecords[1]->stagesOpen, 4);

    g_PlayMode = 0;
    g_Area = 0;
    g_AreaStage = 0;
    g_Stage = 0;
    g_Lives = 20;
    RecordStageClear();
    SaveGame();
    EXPECT_EQ(g_StageRecords[0]->cleared, 1);
    EXPECT_EQ(g_ResumeRecords[0].valid, 1);
    EXPECT_TRUE(fs::is_empty(dir_.path()));

    g_SaveEnabled = 1;
    ASSERT_TRUE(WriteSaveFile());
    const std::string written = SaveBytes();
    g_SaveEnabled = 0;
    MakeProgressRecords();
    ReadSaveFile();
    EXPECT_EQ(g_StageRecords[0]->cleared, 0);
    g_StageRecords[0]->cleared = 1;
    g_AreaRecords[0]->bestTime = 1;
    EXPECT_FALSE(WriteSaveFile());
    EXPECT_EQ(SaveBytes(), written);
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFile) {
    g_StageRecords[3]->bestTime = 4000;
    ASSERT_TRUE(WriteSaveFile());
    const std::string old = SaveBytes();

    // The new file cannot be made beside the old one.
    BlockTemporaries(dir_);
    g_StageRecords[3]->bestTime = 3000;
    EXPECT_FALSE(WriteSaveFile());
    EXPECT_EQ(SaveBytes(), old);
    EXPECT_EQ(g_StageRecords[3]->bestTime, 3000);

    UnblockTemporaries(dir_);
    ASSERT_TRUE(WriteSaveFile());
    EXPECT_EQ(IntAt(SaveBytes(), StageOffset(3, 28)), 3000);
}

void ReadSave() { ReadSaveFile(); }
void WriteSave() { WriteSaveFile(); }

struct BlockedSaveCase {
    const char* name;
    void (*block)(const TempDir& dir);    // puts the obstacle in place
    void (*unblock)(const TempDir& dir);  // takes it away again
    const char* reason;                   // in the message on stderr
    bool ownNames = false;                // only this process's temporary names are taken, not a child's
};

// A save that cannot replace the file keeps it whole, says why on stderr once however often it is
// tried, and is shown to the player until a save succeeds.
TEST_F(SaveFileTest, SaveThatCannotReplaceTheFileKeepsItAndSaysWhyOnce) {
    const BlockedSaveCase kCases[] = {
        {"every temporary name taken by a folder", BlockTemporaries, UnblockTemporaries,
         "cannot create savedata.dat.", true},
        {"save made read-only",
         [](const TempDir& d) { fs::permissions(Path(d, kSaveFileName), fs::perms(0444)); },
         [](const TempDir& d) { fs::permissions(Path(d, kSaveFileName), fs::perms(0644)); }, "is read-only"},
        {"save is a FIFO",
         [](const TempDir& d) {
             fs::rename(Path(d, kSaveFileName), Path(d, "kept"));
             mkfifo(Path(d, kSaveFileName).c_str(), 0644);
         },
         [](const TempDir& d) { fs::rename(Path(d, "kept"), Path(d, kSaveFileName)); }, "not a regular file"},
        {"save is a folder",
         [](const TempDir& d) {
             fs::rename(Path(d, kSaveFileName), Path(d, "kept"));
             fs::create_directory(Path(d, kSaveFileName));
         },
         [](const TempDir& d) {
             fs::remove(Path(d, kSaveFileName));
             fs::rename(Path(d, "kept"), Path(d, kSaveFileName));
         },
         "not a regular file"},
    };
    for (const BlockedSaveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        g_StageRecords[3]->bestTime = 4000;
        ASSERT_TRUE(WriteSaveFile());
        const std::string old = SaveBytes();
        const fs::perms oldMode = Mode(Path(dir_, kSaveFileName));
        c.block(dir_);
        const fs::perms blockedMode = fs::symlink_status(Path(dir_, kSaveFileName)).permissions();

        g_StageRecords[3]->bestTime = 3000;
        testing::internal::CaptureStderr();
        if (!c.ownNames) {
            ASSERT_TRUE(ReturnsInTime(WriteSave));
        }
        EXPECT_FALSE(WriteSaveFile());
        EXPECT_FALSE(WriteSaveFile());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_SaveFailed, 1);
        const size_t first = said.find(c.reason);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(c.reason, first + 1), std::string::npos) << "said more than once: " << said;
        EXPECT_EQ(fs::symlink_status(Path(dir_, kSaveFileName)).permissions(), blockedMode);
        for (const std::string& temp : Temporaries(dir_))
            EXPECT_TRUE(fs::is_directory(Path(dir_, temp.c_str())));
        EXPECT_EQ(g_StageRecords[3]->bestTime, 3000);

        c.unblock(dir_);
        EXPECT_EQ(SaveBytes(), old);
        EXPECT_EQ(Mode(Path(dir_, kSaveFileName)), oldMode);
        ASSERT_TRUE(WriteSaveFile());
        EXPECT_EQ(g_SaveFailed, 0);
        EXPECT_EQ(IntAt(SaveBytes(), StageOffset(3, 28)), 3000);
    }
}

TEST_F(SaveFileTest, FullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
    g_StageRecords[3]->bestTime = 4000;
    ASSERT_TRUE(WriteSaveFile());
    const std::string old = SaveBytes();
    g_StageRecords[3]->bestTime = 3000;
    testing::internal::CaptureStderr();
    {
        FullDisk full;
        EXPECT_FALSE(WriteSaveFile());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot write " + TemporaryNameOf(kSaveFileName, 0)), std::string::npos) << said;
    EXPECT_EQ(g_SaveFailed, 1);
    EXPECT_EQ(SaveBytes(), old);
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{});
    ASSERT_TRUE(WriteSaveFile());
    EXPECT_EQ(g_SaveFailed, 0);
}

// Takes a few bytes a call, as a network or FUSE file system, a signal or a quota edge may, and now and
// then is interrupted before it writes anything.
ssize_t FewBytesACall(int fd, const void* data, size_t size) {
    static int calls = 0;
    if (++calls % 5 == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, std::min<size_t>(size, 1 + calls % 7));
}

TEST_F(SaveFileTest, AWriteThatTakesPartOfTheBytesGoesOnWithTheRest) {
    FillEveryField();
    ASSERT_TRUE(WriteSaveFile());
    const std::string whole = SaveBytes();
    fs::remove(Path(dir_, kSaveFileName));
    g_SaveWriteCall = FewBytesACall;
    ASSERT_TRUE(WriteSaveFile());
    EXPECT_EQ(SaveBytes(), whole);
    EXPECT_EQ(g_SaveFailed, 0);
}

// The sweep takes only what a writer of this program leaves: the player's own files beside the save,
// however much their names look like temporaries, stay as they are.
TEST_F(SaveFileTest, TheSweepKeepsThePlayersOwnFilesBesideTheSave) {
    struct Case {
        const char* name;
        bool kept;
    };
    const Case kCases[] = {
        {"savedata.dat.2026-12-16.tmp", true},
        {"savedata.dat.1.tmp", true},
        {"savedata.dat.12345-1.tmp", true},
        {"savedata.dat.bak", true},
        {"savedata.dat.miltafone-unfinished-copy.tmp", true},
        {"savedata.dat.miltafone-unfinished-012.tmp", true},
        {"savedata.dat.miltafone-unfinished-12345.tmp.bak", true},
        // What a killed writer left, of this build and of earlier ones.
        {"savedata.dat.miltafone-unfinished-12345.tmp", false},
        {"savedata.dat.miltafone-unfinished-12345-3.tmp", false},
        {"savedata.dat.tmp", false},
    };
    for (const Case& c : kCases) dir_.WriteFile(c.name, std::string("the player's ") + c.name);
    ASSERT_TRUE(WriteSaveFile());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(dir_, c.name);
        if (c.kept) {
            EXPECT_EQ(FileBytes(path), std::string("the player's ") + c.name);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        }
    }
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{});
}

// A planted thing under a temporary name: a symlink to the victim, a dangling one, a FIFO, a stale file.
struct Plant {
    const char* name;
    void (*plant)(const std::string& temp, const std::string& victim);
};
const Plant* g_Plant = nullptr;
std::string g_Victim;

void SaveOrFail() {
    if (!WriteSaveFile()) _exit(1);
}
// Plants under the name this very process writes its temporary by, then saves.
void PlantOwnTemporaryThenSave() {
    g_Plant->plant(TemporaryNameOf(kSaveFileName, 0), g_Victim);
    SaveOrFail();
}

// Whatever stands under a temporary file's name, the name of earlier builds or the writer's own, is taken
// away, never written through.
TEST_F(SaveFileTest, PlantedTemporaryFileIsNeitherFollowedNorKept) {
    ASSERT_TRUE(WriteSaveFile());
    g_Victim = dir_.WriteFile("victim", "the player's other file");
    const Plant kPlants[] = {
        {"symlink", [](const std::string& t, const std::string& v) { fs::create_symlink(v, t); }},
        {"dangling symlink",
         [](const std::string& t, const std::string& v) { fs::create_symlink(v + ".new", t); }},
        {"FIFO", [](const std::string& t, const std::string&) { mkfifo(t.c_str(), 0644); }},
        {"stale file", [](const std::string& t, const std::string&) { std::ofstream(t) << "half a save"; }},
    };
    for (const Plant& p : kPlants) {
        for (const bool own : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (own ? " at the writer's own name" : " at savedata.dat.tmp"));
            g_Plant = &p;
            if (!own) p.plant(Path(dir_, "savedata.dat.tmp"), g_Victim);
            g_StageRecords[3]->bestTime += 1;
            // In a child, whose saving never waits on what it meets.
            ASSERT_TRUE(ReturnsInTime(own ? PlantOwnTemporaryThenSave : SaveOrFail));
            EXPECT_EQ(FileBytes(g_Victim), "the player's other file");
            EXPECT_FALSE(fs::exists(g_Victim + ".new"));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path(dir_, kSaveFileName))));
            EXPECT_EQ(IntAt(SaveBytes(), StageOffset(3, 28)), g_StageRecords[3]->bestTime);
            EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{});
        }
    }
}

// A player who keeps the save elsewhere through a symlink has that save read and replaced where it is.
TEST_F(SaveFileTest, SymlinkedSaveIsReplacedWhereItLivesAndKeepsItsMode) {
    const std::string folder = dir_.MakeDir("elsewhere");
    g_StageRecords[3]->bestTime = 4000;
    ASSERT_TRUE(WriteSaveFile());
    fs::rename(Path(dir_, kSaveFileName), folder + "/real.dat");
    fs::permissions(folder + "/real.dat", fs::perms(0600));
    fs::create_symlink("elsewhere/real.dat", Path(dir_, kSaveFileName));

    ResetProgress();
    ReadSaveFile();
    EXPECT_EQ(g_StageRecords[3]->bestTime, 4000);
    g_StageRecords[3]->bestTime = 3000;
    ASSERT_TRUE(WriteSaveFile());
    EXPECT_TRUE(fs::is_symlink(Path(dir_, kSaveFileName)));
    EXPECT_EQ(IntAt(FileBytes(folder + "/real.dat"), StageOffset(3, 28)), 3000);
    EXPECT_EQ(Mode(folder + "/real.dat"), fs::perms(0600));
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(entry.path().filename(), "real.dat");
}

// Something other than a file in the save's place is refused like a save that cannot be written, and
// reading it never waits.
TEST_F(SaveFileTest, SaveThatIsNoRegularFileIsNotReadAndThePlayerIsTold) {
    mkfifo(Path(dir_, kSaveFileName).c_str(), 0644);
    ASSERT_TRUE(ReturnsInTime(ReadSave));
    testing::internal::CaptureStderr();
    ReadSaveFile();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("savedata.dat is not a regular file"), std::string::npos) << said;
    EXPECT_EQ(g_SaveFailed, 1);
    EXPECT_EQ(g_StageRecords[9]->challengeSlimes, 3);
    EXPECT_EQ(g_ResumeRecords[0].valid, 0);
}

// The write step at which the interrupted writer dies, counted from 1; its streams reach the operating
// system first, as a killed process's written bytes do.
int g_KillAtStep = 0;
int g_StepsRun = 0;

void KillAtChosenStep() {
    if (++g_StepsRun != g_KillAtStep) return;
    std::fflush(nullptr);
    raise(SIGKILL);
}

// One save of the area run at this play time and stage best time, as the game's SaveGame makes it.
void SetSavedRun(int playTime, int bestTime) {
    g_PlayMode = 0;
    g_Area = 0;
    g_AreaStage = 1;
    g_Stage = kAreaFirstStage[0] + 1;
    g_PlayTime = playTime;
    g_StageRecords[3]->bestTime = bestTime;
}

TEST_F(SaveFileTest, SaveKilledAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
    // The old save and the new one, each as a complete save writes it.
    SetSavedRun(500, 4000);
    SaveGame();
    const std::string newBytes = SaveBytes();
    int kills = 0;
    for (int step = 1;; ++step) {
        SetSavedRun(100, 5000);
        SaveGame();
        const std::string oldBytes = SaveBytes();
        ASSERT_EQ(oldBytes.size(), static_cast<size_t>(kSaveFileSize));
        ASSERT_NE(oldBytes, newBytes);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetSavedRun(500, 4000);
            g_KillAtStep = step;
            g_SaveWriteStepHook = KillAtChosenStep;
            SaveGame();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "step " << step;

        const std::string bytes = SaveBytes();
        ASSERT_EQ(bytes.size(), static_cast<size_t>(kSaveFileSize)) << "killed at step " << step;
        const bool isNew = bytes == newBytes;
        EXPECT_TRUE(isNew || bytes == oldBytes) << "killed at step " << step;
        ResetProgress();
        ReadSaveFile();
        EXPECT_EQ(g_StageRecords[3]->bestTime, isNew ? 4000 : 5000) << "killed at step " << step;
        EXPECT_EQ(g_ResumeRecords[0].playTime, isNew ? 500 : 100) << "killed at step " << step;
        if (!killed) {
            EXPECT_TRUE(isNew);
            break;
        }
        ++kills;
    }
    // Open, three blocks, flush, close, rename: the writer died once at each.
    EXPECT_EQ(kills, 7);
}

// One game stops just before it renames its finished save over the file, a second has just created its
// temporary; the first goes on and ends, the second is killed before it has written a byte. The save is
// always the first game's, whole, and the next save takes away what the killed one left.
TEST_F(SaveFileTest, TwoGamesSavingAtOnceLeaveOneWholeSaveOfOne) {
    SetSavedRun(100, 5000);
    ASSERT_TRUE(WriteSaveFile());
    SetSavedRun(500, 4000);
    ASSERT_TRUE(WriteSaveFile());
    const std::string firstGame = SaveBytes();
    SetSavedRun(100, 5000);
    ASSERT_TRUE(WriteSaveFile());

    // The steps: created, three blocks, synced, closed, renamed.
    static int s_PauseAfterStep = 0;
    static int s_Steps = 0;
    const auto saveAndPauseAfter = [](int step, int playTime, int bestTime) {
        return [=] {
            s_PauseAfterStep = step;
            s_Steps = 0;
            g_SaveWriteStepHook = [] {
                if (++s_Steps == s_PauseAfterStep) PauseHere();
            };
            SetSavedRun(playTime, bestTime);
            if (!WriteSaveFile()) _exit(1);
        };
    };
    PausedChild first(saveAndPauseAfter(6, 500, 4000));
    ASSERT_TRUE(first.WaitForPause());
    PausedChild second(saveAndPauseAfter(1, 700, 3000));
    ASSERT_TRUE(second.WaitForPause());
    first.GoOn();
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(SaveBytes(), firstGame);
    second.Kill();
    EXPECT_EQ(second.Wait(), -1);
    EXPECT_EQ(SaveBytes(), firstGame);
    EXPECT_EQ(Temporaries(dir_).size(), 1u);

    SetSavedRun(900, 2000);
    ASSERT_TRUE(WriteSaveFile());
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{});
    ResetProgress();
    ReadSaveFile();
    EXPECT_EQ(g_StageRecords[3]->bestTime, 2000);
}

void SetRun(int playMode, int area, int areaStage, int lives, int playTime) {
    g_PlayMode = playMode;
    g_Area = area;
    g_AreaStage = areaStage;
    g_Stage = kAreaFirstStage[area] + areaStage;
    g_Lives = lives;
    g_PlayTime = playTime;
}

TEST_F(SaveFileTest, ChallengeClearKeepsTheBestResultsAndOwnsAPickedItem) {
    const ResumeRecord resume{1, 0, 1, 20, 20, 99, 1};
    g_ResumeRecords[0] = resume;
    StageRecord& stage = *g_StageRecords[5];  // area 0, stage 5: 3 slimes granted
    stage.itemPicked = 1;

    SetRun(1, 0, 5, 3, 700);
    RecordStageClear();
    EXPECT_EQ(stage.cleared, 1);
    EXPECT_EQ(stage.challengeCleared, 1);
    EXPECT_EQ(stage.bestTime, 700);
    EXPECT_EQ(stage.fewestSlimesUsed, 0);
    EXPECT_EQ(stage.itemOwned, 1);
    EXPECT_EQ(stage.itemPicked, 0);
    EXPECT_EQ(g_AreaRecords[0]->allItemsOwned, 1);  // area 0 counts its stage 5 alone
    EXPECT_EQ(g_AreaRecords[0]->stagesOpen, 0);
    EXPECT_EQ(g_AreaRecords[0]->nextStage, 0);
    EXPECT_EQ(g_AreaRecords[0]->cleared, 0);
    EXPECT_EQ(std::memcmp(&g_ResumeRecords[0], &resume, sizeof resume), 0);
    EXPECT_EQ(g_AreaStage, 5);
    EXPECT_EQ(g_PlayTime, 700);
    EXPECT_EQ(IntAt(SaveBytes(), StageOffset(5, 28)), 700);

    SetRun(1, 0, 5, 1, 800);
    RecordStageClear();
    EXPECT_EQ(stage.bestTime, 700);
    EXPECT_EQ(stage.fewestSlimesUsed, 0);
    SetRun(1, 0, 5, 4, 650);  // a one-up leaves more than were granted
    RecordStageClear();
    EXPECT_EQ(stage.bestTime, 650);
    EXPECT_EQ(stage.fewestSlimesUsed, -1);

    // Any other area needs the items of all its stages.
    for (int k = 0; k < 3; ++k) g_StageRecords[8 + k]->itemOwned = 1;
    SetRun(1, 1, 0, 4, 100);
    RecordStageClear();
    EXPECT_EQ(g_AreaRecords[1]->allItemsOwned, 0);
    g_StageRecords[11]->itemPicked = 1;
    SetRun(1, 1, 3, 8, 100);
    RecordStageClear();
    EXPECT_EQ(g_AreaRecords[1]->allItemsOwned, 1);

    // Leaving a challenge run through a menu only writes the file.
    SaveGame();
    EXPECT_EQ(std::memcmp(&g_ResumeRecords[0], &resume, sizeof resume), 0);
    EXPECT_EQ(g_ResumeRecords[1].valid, 0);
}

TEST_F(SaveFileTest, AreaRunClearsSetTheResumePointThenFinishTheArea) {
    AreaRecord& area = *g_AreaRecords[1];  // 4 stages, 23 slimes
    g_ResumeRecords[1].lives = 23;
    SetRun(0, 1, 0, 20, 1000);
    g_EntryLives = 23;
    RecordStageClear();
    // The run resumes at the next stage, with the time at which it starts: the clear's own frame on.
    const ResumeRecord& resume = g_ResumeRecords[1];
    EXPECT_EQ(resume.stage, 7);
    EXPECT_EQ(resume.area, 1);
    EXPECT_EQ(resume.areaStage, 1);
    EXPECT_EQ(resume.entryLives, 20);
    EXPECT_EQ(resume.lives, 20);
    EXPECT_EQ(resume.playTime, 1001);
    EXPECT_EQ(resume.valid, 1);
    EXPECT_EQ(IntAt(SaveBytes(), 1 * 28 + 0), 7);  // resume stage
    EXPECT_EQ(IntAt(SaveBytes(), 1 * 28 + 8), 1);  // resume areaStage
    EXPECT_EQ(g_AreaStage, 1);
    EXPECT_EQ(g_EntryLives, 20);
    EXPECT_EQ(g_PlayTime, 1000);
    EXPECT_EQ(area.stagesOpen, 1);
    EXPECT_EQ(area.nextStage, 1);
    EXPECT_EQ(area.cleared, 0);
    EXPECT_EQ(g_StageRecords[8]->cleared, 1);
    EXPECT_EQ(g_StageRecords[8]->challengeCleared, 0);
    EXPECT_EQ(g_StageRecords[8]->bestTime, 600000);
    EXPECT_EQ(IntAt(SaveBytes(), 1 * 28 + 16), 20);  // resume lives
    EXPECT_EQ(IntAt(SaveBytes(), AreaOffset(1, 76)), 1);

    // Leaving through a menu later in the stage keeps the lives of the last clear.
    g_Stage = 7;
    g_Lives = 12;
    g_PlayTime = 1500;
    SaveGame();
    EXPECT_EQ(resume.stage, 7);
    EXPECT_EQ(resume.areaStage, 1);
    EXPECT_EQ(resume.playTime, 1500);
    EXPECT_EQ(resume.lives, 20);

    SetRun(0, 1, 3, 15, 5000);
    RecordStageClear();
    EXPECT_EQ(area.cleared, 1);
    EXPECT_EQ(area.bestTime, 5000);
    EXPECT_EQ(area.fewestSlimesUsed, 8);
    EXPECT_EQ(area.stagesOpen, 4);
    EXPECT_EQ(area.nextStage, 4);
    EXPECT_EQ(g_AreaStage, 4);
    EXPECT_EQ(g_PlayTime, 0);
    EXPECT_EQ(resume.valid, 0);
    EXPECT_EQ(g_StageRecords[11]->challengeCleared, 0);
    EXPECT_EQ(IntAt(SaveBytes(), 1 * 28 + 24), 0);
    EXPECT_EQ(IntAt(SaveBytes(), AreaOffset(1, 12)), 1);

    // A slower second run keeps the best time and fewest slimes.
    SetRun(0, 1, 3, 2, 9000);
    RecordStageClear();
    EXPECT_EQ(area.bestTime, 5000);
    EXPECT_EQ(area.fewestSlimesUsed, 8);

    // A run at the longest time the clock counts resumes at that time, which a save file keeps.
    SetRun(0, 1, 1, 5, kLongestPlayTime);
    RecordStageClear();
    EXPECT_EQ(resume.playTime, kLongestPlayTime);
    EXPECT_EQ(resume.valid, 1);
}

}  // namespace
