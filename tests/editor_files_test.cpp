// What the editor does with stage files that are damaged or cannot be written: damaged files are named
// and kept, and no output ever leaves a file cut short or empty in place of the one it replaced.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "editor/edit_model.h"
#include "editor/editor_host.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"
#include "editor/whole_file_write.h"
#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "support/stage_fixture.h"

namespace fs = std::filesystem;

namespace {

using GridFloor = int[kLayerCount][kFieldSize][kFieldSize];

constexpr int kFloor = 1;
// The field damaged in the cases: layer 1, row 2, column 5, that is line 1 * 17 + 2 + 1 of the file.
constexpr int kBadLayer = 1, kBadY = 2, kBadX = 5;
constexpr int kBadLine = 20, kBadField = 6;

int CellValue(int layer, int x, int y) { return (layer * 64 + y * 4 + x) % 256; }

void FillDistinct(GridFloor& floor) {
    for (int l = 0; l < kLayerCount; ++l)
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y) floor[l][x][y] = CellValue(l, x, y);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool LogHasLine(const std::string& folder, const std::string& line) {
    return ReadBytes(folder + "/stage_log.txt").find("\r\n" + line + "\r\n") != std::string::npos;
}

// Every file below root whose name ends in ".tmp".
std::vector<std::string> TemporaryFiles(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(name);
    }
    return found;
}

// Where line kBadLine of the text starts.
size_t BadLineStart(const std::string& text) {
    size_t lineStart = 0;
    for (int line = 1; line < kBadLine; ++line) lineStart = text.find("\r\n", lineStart) + 2;
    return lineStart;
}

// The file's text with the field of (kBadLayer, kBadX, kBadY) replaced by token; cut after the field's
// start when cut is set.

std::string WithBadField(const std::string& text, const std::string& token, bool cut) {
    size_t fieldStart = BadLineStart(text);
    for (int field = 1; field < kBadField; ++field) fieldStart = text.find(',', fieldStart) + 1;
    if (cut) return text.substr(0, fieldStart);
    const size_t fieldEnd = text.find(',', fieldStart);
    return text.substr(0, fieldStart) + token + text.substr(fieldEnd);
}

// The file's text with tail added at the end of the damaged field's line, after its 16th value.
std::string WithLineTail(const std::string& text, const std::string& tail) {
    const size_t lineEnd = text.find("\r\n", BadLineStart(text));
    return text.substr(0, lineEnd) + tail + text.substr(lineEnd);
}

// A fresh editor on a fresh folder "Stage" below a temporary directory.
class EditorFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.MakeDir("Stage");
        ASSERT_LT(folder_.size(), static_cast<size_t>(kStageFolderMaxLength));
        std::memset(g_StageFolder, 0, sizeof g_StageFolder);
        std::memcpy(g_StageFolder, folder_.data(), folder_.size());
        BuildPalette();
        ClearEditMap();
        ClearReadFaults();
        g_StageFileWriteCall = ::write;
        FillDistinct(floor_);
        good_ = StageCsvText(floor_);
    }
    void TearDown() override { g_StageFileWriteCall = ::write; }

    std::string FilePath(int stage, int floor, bool enemy = false) const {
        char name[64];
        std::snprintf(name, sizeof name, "/stage%02d/%s%02d-%d.csv", stage, enemy ? "Enemy" : "stage", stage,
                      floor);
        return folder_ + name;
    }
    void Put(int stage, int floor, const std::string& text) {
        dir_.WriteFile(FilePath(stage, floor).substr(dir_.path().size() + 1), text);
    }
    static void LoadAll() {
        for (g_LoadStage = 0; g_LoadStage < kStageCount; ++g_LoadStage) LoadEditStageCsv();
    }
    static int Output() {
        ImportStages();
        ConvertStages();
        return WriteStageCsv();
    }

    TempDir dir_;
    std::string folder_;
    GridFloor floor_;
    std::string good_;
};

TEST_F(EditorFilesTest, DamagedFilesAreNamedAndKeptUntilTheirFloorIsEdited) {
    struct Case {
        const char* what;
        std::string text;
        bool damaged;
        int field = kBadField;  // where the damage is named, when there is damage
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + good_, false},
        {"spreadsheet's empty rows",
         [&] {
             std::string text = good_;
             for (size_t at; (at = text.find("\r\n\r\n")) != std::string::npos;)
                 text.replace(at, 4, "\r\n,,,,,,,,,,,,,,,\n");
             return text;
         }(),
         false},
        {"empty field", WithBadField(good_, "", false), true},
        {"quoted number", WithBadField(good_, "\"255\"", false), true},
        {"word", WithBadField(good_, "abc", false), true},
        {"exponent", WithBadField(good_, "1e5", false), true},
        {"out of the int range", WithBadField(good_, "99999999999", false), true},
        {"truncated", WithBadField(good_, "", true), true},
        // A longer row is no whole row either: every later value might belong one cell further on.
        {"a 17th value", WithLineTail(good_, ",7"), true, kFieldSize + 1},
        {"a comma after the 16th value", WithLineTail(good_, ","), true, kFieldSize + 1},
    };
    // One stage per case, all loaded and written together.
    const int count = static_cast<int>(std::size(cases));
    for (int i = 0; i < count; ++i) Put(1 + i, kFloor, cases[i].text);
    LoadAll();
    int damaged = 0;
    for (const Case& c : cases) damaged += c.damaged ? 1 : 0;
    EXPECT_EQ(CountDamagedFiles(), damaged);
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const CsvFault& fault = g_ReadFaults[0][1 + i][kFloor];
        const GridFloor& read = g_StageMapOrg[1 + i][kFloor];
        // The values before the damaged field are read; from it on, the cells stay empty.
        const bool badFieldRead = !c.damaged || c.field > kBadField;
        EXPECT_EQ(read[kBadLayer][kBadX - 1][kBadY], CellValue(kBadLayer, kBadX - 1, kBadY));
        EXPECT_EQ(read[kBadLayer][kBadX][kBadY],
                  badFieldRead ? CellValue(kBadLayer, kBadX, kBadY) : kCellEmpty);
        EXPECT_EQ(read[kBadLayer][kBadX][kBadY + 1],
                  c.damaged ? kCellEmpty : CellValue(kBadLayer, kBadX, kBadY + 1));
        EXPECT_EQ(read[3][15][15], c.damaged ? kCellEmpty : CellValue(3, 15, 15));
        EXPECT_EQ(fault.line, c.damaged ? kBadLine : 0);
        EXPECT_EQ(fault.column, c.damaged ? c.field : 0);
        if (!c.damaged) {
            EXPECT_EQ(std::memcmp(read, floor_, sizeof(GridFloor)), 0);
        }
    }

    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(g_KeptFiles, damaged);
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string written = ReadBytes(FilePath(1 + i, kFloor));
        char name[32];
        std::snprintf(name, sizeof name, "\tS%d:F%d\t", 1 + i, kFloor);
        char file[32];
        std::snprintf(file, sizeof file, "stage%02d-%d.csv", 1 + i, kFloor);
        const std::string place = " line " + std::to_string(kBadLine) + " field " + std::to_string(c.field);
        EXPECT_EQ(LogHasLine(folder_, name + std::string("Not read whole: ") + file + place), c.damaged);
        EXPECT_EQ(LogHasLine(folder_, name + std::string("Kept as it was (read damaged, floor not edited): ") + file),
                  c.damaged);
        if (c.damaged) {
            EXPECT_EQ(written, c.text);
        } else {
            EXPECT_EQ(written.substr(0, 3), good_.substr(0, 3));  // rewritten, without the mark
        }
        // The enemy file of the same floor, read whole or missing, is written as usual.
        EXPECT_TRUE(fs::exists(FilePath(1 + i, kFloor, true)));
    }

    // Once the designer has edited a floor, what the editor holds is written; the others stay kept.
    g_EditStage = 1 + 2;  // the empty field
    g_EditFloor = kFloor;
    MarkCurrentFloorEdited();
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(g_KeptFiles, damaged - 1);
    EXPECT_NE(ReadBytes(FilePath(1 + 2, kFloor)), cases[2].text);
    EXPECT_EQ(ReadBytes(FilePath(1 + 3, kFloor)), cases[3].text);
    LoadAll();
    EXPECT_EQ(CountDamagedFiles(), damaged - 1);
    EXPECT_FALSE(g_ReadFaults[0][1 + 2][kFloor].Found());
}

TEST_F(EditorFilesTest, AnEmptyRowWithinABlockIsDamageNotAGap) {
    std::string text = good_;
    const size_t third = text.find("\r\n", text.find("\r\n") + 2) + 2;
    text.insert(third, ",,,,,,,,,,,,,,,\r\n");
    Put(0, 0, text);
    LoadAll();
    EXPECT_EQ(g_ReadFaults[0][0][0].line, 3);
    EXPECT_EQ(g_ReadFaults[0][0][0].column, 1);
    EXPECT_EQ(g_StageMapOrg[0][0][0][0][1], CellValue(0, 0, 1));
    EXPECT_EQ(g_StageMapOrg[0][0][0][0][2], kCellEmpty);  // row 3 is never read from line 4
}

// Writes the first half of each file's bytes, then fails as a full disk does.
ssize_t HalfThenDiskFull(int fd, const void* data, size_t size) {
    static bool second = false;
    second = !second;
    if (!second) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size / 2);
}

TEST_F(EditorFilesTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    Put(0, 0, good_);
    const std::string enemyBefore = "1,2,3\r\n";
    dir_.WriteFile("Stage/stage00/Enemy00-0.csv", enemyBefore);
    LoadAll();
    ClearReadFaults();  // as if both had been read whole and edited
    g_StageFileWriteCall = HalfThenDiskFull;
    EXPECT_EQ(Output(), 2 * kStageCount * kFloorCount);
    EXPECT_EQ(ReadBytes(FilePath(0, 0)), good_);
    EXPECT_EQ(ReadBytes(FilePath(0, 0, true)), enemyBefore);
    EXPECT_FALSE(fs::exists(FilePath(1, 0)));
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    EXPECT_TRUE(LogHasLine(folder_, "\tS0:F0\tNot written: stage00-0.csv"));
}

// A write killed halfway (the process ends inside it) leaves the old file; the next output replaces
// the temporary it left.
TEST_F(EditorFilesTest, AWriteKilledHalfwayLeavesTheOldFile) {
    Put(0, 0, good_);
    LoadAll();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_StageFileWriteCall = [](int fd, const void* data, size_t size) -> ssize_t {
            if (::write(fd, data, size / 2) < 0) _exit(2);
            _exit(0);
        };
        g_EditMap[0][0][EditGround][3][3] = 7;  // the file would change
        Output();
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(FilePath(0, 0)), good_);
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{"stage00-0.csv.tmp"});

    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    LoadAll();
    EXPECT_EQ(CountDamagedFiles(), 0);
}

TEST_F(EditorFilesTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
    const std::string victim = dir_.WriteFile("victim.txt", "keep me");
    fs::create_directories(folder_ + "/stage00");
    fs::create_symlink(victim, FilePath(0, 0) + ".tmp");
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(ReadBytes(victim), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(FilePath(0, 0))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(FilePath(0, 0) + ".tmp")));
}

TEST_F(EditorFilesTest, ALogThatCannotBeWrittenIsNeverTakenForOne) {
    fs::create_directories(folder_ + "/stage_log.txt");
    EXPECT_EQ(Output(), 0);
    EXPECT_FALSE(g_StageLogComplete);
    fs::remove(folder_ + "/stage_log.txt");
    // A full disk takes the log's lines and fails only when they reach it.
    if (fs::exists("/dev/full")) {
        fs::create_symlink("/dev/full", folder_ + "/stage_log.txt");
        EXPECT_EQ(Output(), 0);
        EXPECT_FALSE(g_StageLogComplete);
        fs::remove(folder_ + "/stage_log.txt");
    }
    EXPECT_EQ(Output(), 0);
    EXPECT_TRUE(g_StageLogComplete);
}

}  // namespace
