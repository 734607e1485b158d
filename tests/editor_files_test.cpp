// What the editor does with stage files that are damaged, cannot be read or cannot be written, and with
// what stands under the log's name: damaged files are named and kept, and no output, not even two at
// once, ever leaves a file cut short or empty in place of the one it replaced.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "editor/edit_model.h"
#include "editor/editor_notice.h"
#include "editor/editor_host.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"
#include "editor/whole_file_write.h"
#include "stage/stage_grid.h"
#include "support/headless_game.h"
#include "support/process_faults.h"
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

// For its lifetime, file permissions bind this process even when it runs as root: the two capabilities
// that pass over them are dropped from the effective set (and raised again at the end).
class PermissionsBind {
public:
    PermissionsBind() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, bound) == 0;
    }
    ~PermissionsBind() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// The line of the stage log that starts with prefix, empty when there is none.
std::string LogLineStartingWith(const std::string& folder, const std::string& prefix) {
    const std::string log = ReadBytes(folder + "/stage_log.txt");
    const size_t at = log.find("\r\n" + prefix);
    if (at == std::string::npos) return {};
    return log.substr(at + 2, log.find("\r\n", at + 2) - at - 2);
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
    // The next output's log no longer names the file written whole, and still names the kept ones.
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(g_KeptFiles, damaged - 1);
    const std::string log = ReadBytes(folder_ + "/stage_log.txt");
    EXPECT_EQ(log.find("stage03-1.csv"), std::string::npos) << log;
    EXPECT_TRUE(
        LogHasLine(folder_, "\tS4:F1\tKept as it was (read damaged, floor not edited): stage04-1.csv"));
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
    const std::string unwritten =
        LogLineStartingWith(folder_, "\tS0:F0\tNot written: stage00-0.csv (cannot write ");
    EXPECT_NE(unwritten.find("No space left on device)"), std::string::npos) << unwritten;
}

// A write killed halfway (the process ends inside it) leaves the old file; the next output removes the
// temporary it left.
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
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{"stage00-0.csv.miltafone-unfinished-" +
                                                                std::to_string(child) + ".tmp"});

    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    LoadAll();
    EXPECT_EQ(CountDamagedFiles(), 0);
}

// Takes a few bytes a call, as a network or FUSE file system, a signal or a quota edge may.
ssize_t FewBytesACall(int fd, const void* data, size_t size) {
    static int calls = 0;
    return ::write(fd, data, std::min<size_t>(size, 1 + ++calls % 29));
}

// Every file below root, by its path below root, with its bytes; the log without its Date and Time
// lines, which two outputs a second apart write differently.
std::map<std::string, std::string> FilesBelow(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes = ReadBytes(entry.path());
        if (entry.path().filename() == "stage_log.txt") {
            for (const char* key : {"Date\t", "Time\t"}) {
                const size_t at = bytes.find(key);
                if (at != std::string::npos) bytes.erase(at, bytes.find('\n', at) + 1 - at);
            }
        }
        files[entry.path().string().substr(root.size())] = bytes;
    }
    return files;
}

TEST_F(EditorFilesTest, AWriteThatTakesPartOfTheBytesGoesOnWithTheRest) {
    Put(0, 0, good_);
    LoadAll();
    ASSERT_EQ(Output(), 0);
    const std::map<std::string, std::string> whole = FilesBelow(folder_);
    ASSERT_EQ(whole.size(), 2u * kStageCount * kFloorCount + 1);  // and the log
    fs::remove_all(folder_);
    fs::create_directories(folder_);

    g_StageFileWriteCall = FewBytesACall;
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(FilesBelow(folder_), whole);
}

// Output takes away only what an editor's write leaves: the designer's own files beside the stage files
// and the log, however much their names look like temporaries, stay as they are.
TEST_F(EditorFilesTest, OutputKeepsTheDesignersOwnFilesBesideItsFiles) {
    struct Case {
        const char* name;
        bool kept;
    };
    const Case cases[] = {
        {"stage00/stage00-0.csv.2026-12-16.tmp", true},
        {"stage00/stage00-0.csv.1.tmp", true},
        {"stage00/Enemy00-0.csv.12345-1.tmp", true},
        {"stage_log.txt.2026-12-16.tmp", true},
        {"stage00/stage00-0.csv.miltafone-unfinished-12345.tmp.old", true},
        // What a killed editor left, of this build and of earlier ones.
        {"stage00/stage00-0.csv.miltafone-unfinished-12345.tmp", false},
        {"stage00/Enemy00-0.csv.miltafone-unfinished-12345-2.tmp", false},
        {"stage_log.txt.miltafone-unfinished-12345.tmp", false},
        {"stage00/stage00-1.csv.tmp", false},
    };
    Put(0, 0, good_);
    for (const Case& c : cases) dir_.WriteFile(std::string("Stage/") + c.name, std::string("own ") + c.name);
    LoadAll();
    EXPECT_EQ(Output(), 0);
    EXPECT_TRUE(g_StageLogComplete);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_ + "/" + c.name;
        if (c.kept) {
            EXPECT_EQ(ReadBytes(path), std::string("own ") + c.name);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        }
    }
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
    // A full disk takes none of the log: the old one stays, whole.
    ConvertStages();
    ASSERT_TRUE(g_StageLogComplete);
    const std::string before = ReadBytes(folder_ + "/stage_log.txt");
    {
        FullDisk full;
        ConvertStages();
    }
    EXPECT_FALSE(g_StageLogComplete);
    EXPECT_EQ(ReadBytes(folder_ + "/stage_log.txt"), before);
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    EXPECT_EQ(Output(), 0);
    EXPECT_TRUE(g_StageLogComplete);
}

// What stands under the log's name is never written through and never waited on, at output or when a
// load has damaged files to name: a link is replaced by the log itself, a FIFO or a read-only log is
// refused and said to be so.
TEST_F(EditorFilesTest, TheLogIsNeverWrittenThroughALinkNorWaitedOn) {
    const std::string victim = dir_.WriteFile("victim.txt", "keep me");
    const std::string log = folder_ + "/stage_log.txt";
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool logWritten;
    };
    const Case cases[] = {
        {"symlink out of the folder", [&] { fs::create_symlink(victim, log); }, true},
        {"dangling symlink", [&] { fs::create_symlink(victim + ".new", log); }, true},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(log.c_str(), 0644), 0); }, false},
        {"read-only log",
         [&] {
             dir_.WriteFile("Stage/stage_log.txt", "old log");
             fs::permissions(log, fs::perms(0444));
         },
         false},
    };
    Put(2, 0, WithBadField(good_, "x", false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool atLoad : {true, false}) {
            SCOPED_TRACE(atLoad ? "at load" : "at output");
            fs::remove(log);
            c.plant();
            const fs::file_status planted = fs::symlink_status(log);
            // In a child, whose editor never waits on what it meets.
            EXPECT_TRUE(ReturnsInTime([&] {
                LoadAll();
                if (atLoad) {
                    OpenStageLog();
                    LogDamagedFiles();
                    CloseStageLog();
                } else {
                    Output();
                }
                if (g_StageLogComplete != c.logWritten) _exit(1);
            }));
            EXPECT_EQ(ReadBytes(victim), "keep me");
            EXPECT_FALSE(fs::exists(victim + ".new"));
            if (c.logWritten) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
                EXPECT_TRUE(LogHasLine(folder_, "\tS2:F0\tNot read whole: stage02-0.csv line 20 field 6"));
            } else {
                EXPECT_EQ(fs::symlink_status(log).type(), planted.type());
                EXPECT_EQ(fs::symlink_status(log).permissions(), planted.permissions());
            }
            EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
        }
    }
}

// A stage file that is there but cannot be read (mode 0000, larger than any stage file, no regular file)
// is damage like any other: named on screen and in the log, and kept at output until its floor is edited.
// One far larger than a stage file is never read at all.
TEST_F(EditorFilesTest, AFileThatIsThereButCannotBeReadIsNamedAndKept) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* why;
    };
    const Case cases[] = {
        {"no permission",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << good_;
             fs::permissions(path, fs::perms::none);
         },
         "Permission denied"},
        {"a byte past the size limit",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "0,";
             fs::resize_file(path, kMostStageFileBytes + 1);
         },
         "larger than the 64 KiB a stage file can be"},
        {"255 MiB",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "0,";
             fs::resize_file(path, 255u << 20);  // sparse: no disk space taken
         },
         "larger than the 64 KiB a stage file can be"},
        {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         "not a regular file"},
        {"folder", [](const std::string& path) { fs::create_directories(path); }, "a folder"},
    };
    const int count = static_cast<int>(std::size(cases));
    std::vector<fs::file_status> made;
    std::vector<uintmax_t> sizes;
    for (int i = 0; i < count; ++i) {
        const std::string path = FilePath(1 + i, kFloor);
        fs::create_directories(fs::path(path).parent_path());
        cases[i].make(path);
        made.push_back(fs::symlink_status(path));
        sizes.push_back(fs::is_regular_file(made.back()) ? fs::file_size(path) : 0);
    }
    {
        PermissionsBind bind;
        ASSERT_FALSE(std::ifstream(FilePath(1, kFloor)).is_open()) << "mode 0000 does not stop this process";
        ASSERT_TRUE(ReturnsInTime(LoadAll));
        LoadAll();
    }
    EXPECT_EQ(CountDamagedFiles(), count);
    ShowLoadNotice(CountDamagedFiles(), false, CountFoundFiles() > 0, 0);
    EXPECT_STREQ(g_LoadNotice.first, "読めないファイル 5件");
    EXPECT_STREQ(g_LoadNotice.second, "stage01-1.csv 読めません");

    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(g_KeptFiles, count);
    ShowWriteNotice(0, g_KeptFiles, g_StageLogComplete, 0);
    EXPECT_STREQ(g_WriteNotice.second, "読めない5件は元のまま");
    for (int i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string path = FilePath(1 + i, kFloor);
        char name[32];
        std::snprintf(name, sizeof name, "stage%02d-%d.csv", 1 + i, kFloor);
        char slot[32];
        std::snprintf(slot, sizeof slot, "\tS%d:F%d\t", 1 + i, kFloor);
        EXPECT_TRUE(LogHasLine(folder_, slot + std::string("Not read: ") + name + " (" + c.why + ")"));
        EXPECT_TRUE(LogHasLine(folder_, slot + std::string("Kept as it was (read damaged, floor not edited): ") + name));
        const fs::file_status now = fs::symlink_status(path);
        EXPECT_EQ(now.type(), made[i].type());
        EXPECT_EQ(now.permissions(), made[i].permissions());
        if (fs::is_regular_file(now)) {
            EXPECT_EQ(fs::file_size(path), sizes[i]);
        }
    }
    EXPECT_EQ(ReadBytes(FilePath(1, kFloor)), good_);

    // Edited, the floor is what the editor holds, and written.
    g_EditStage = 2;
    g_EditFloor = kFloor;
    MarkCurrentFloorEdited();
    EXPECT_EQ(Output(), 0);
    EXPECT_EQ(g_KeptFiles, count - 1);
    EXPECT_EQ(fs::file_size(FilePath(2, kFloor)), ReadBytes(FilePath(0, kFloor)).size());
}

// Output keeps what the save keeps: each file's mode, a symlink and the file it names (replaced where it
// lives), and a read-only file, which it refuses and names with the reason.
TEST_F(EditorFilesTest, OutputKeepsModesAndLinksAndRefusesReadOnlyFiles) {
    const std::string elsewhere = dir_.MakeDir("elsewhere");
    for (int stage = 0; stage < 4; ++stage) Put(stage, 0, good_);
    fs::permissions(FilePath(1, 0), fs::perms(0600));
    fs::permissions(FilePath(2, 0), fs::perms(0444));
    fs::rename(FilePath(3, 0), elsewhere + "/real.csv");
    fs::create_symlink("../../elsewhere/real.csv", FilePath(3, 0));
    LoadAll();
    ASSERT_EQ(CountDamagedFiles(), 0);
    ImportStages();
    g_EditMap[0][0][EditGround][3][3] = 7;
    g_EditMap[1][0][EditGround][3][3] = 7;
    g_EditMap[2][0][EditGround][3][3] = 7;
    g_EditMap[3][0][EditGround][3][3] = 7;
    ConvertStages();
    EXPECT_EQ(WriteStageCsv(), 1);
    const std::string written = ReadBytes(FilePath(0, 0));
    ASSERT_NE(written, good_);

    EXPECT_EQ(ReadBytes(FilePath(1, 0)), written);
    EXPECT_EQ(fs::status(FilePath(1, 0)).permissions(), fs::perms(0600));
    EXPECT_EQ(ReadBytes(FilePath(2, 0)), good_);
    EXPECT_EQ(fs::status(FilePath(2, 0)).permissions(), fs::perms(0444));
    EXPECT_TRUE(fs::is_symlink(FilePath(3, 0)));
    EXPECT_EQ(ReadBytes(elsewhere + "/real.csv"), written);
    for (const auto& entry : fs::directory_iterator(elsewhere)) EXPECT_EQ(entry.path().filename(), "real.csv");
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    const std::string refused = LogLineStartingWith(folder_, "\tS2:F0\tNot written: stage02-0.csv (");
    EXPECT_NE(refused.find("stage02-0.csv is read-only)"), std::string::npos) << refused;
    ShowWriteNotice(1, g_KeptFiles, g_StageLogComplete, 0);
    EXPECT_STREQ(g_WriteNotice.first, "書き出し失敗 1件");
}

// Two editors write one folder: the first stops after writing its first file, before the rename; the
// second stops having created its temporary for the same file. The first goes on to the end, the second
// is killed. Every file is whole, and the next output takes away what the killed editor left.
TEST_F(EditorFilesTest, TwoEditorsWritingOneFolderLeaveOnlyWholeFiles) {
    Put(0, 0, good_);
    LoadAll();
    ImportStages();
    ConvertStages();
    WriteStageCsv();
    const std::string whole = ReadBytes(FilePath(0, 0));
    g_EditMap[0][0][EditGround][3][3] = 7;
    const auto outputPausing = [](bool afterWriting) {
        return [afterWriting] {
            static bool s_After = false;
            s_After = afterWriting;
            g_StageFileWriteCall = [](int fd, const void* data, size_t size) -> ssize_t {
                if (!s_After) PauseHere();
                const ssize_t written = ::write(fd, data, size);
                if (s_After) PauseHere();
                return written;
            };
            ConvertStages();
            if (WriteStageCsv() != 0) _exit(1);
        };
    };
    PausedChild first(outputPausing(true));
    ASSERT_TRUE(first.WaitForPause());
    PausedChild second(outputPausing(false));
    ASSERT_TRUE(second.WaitForPause());
    first.GoOn();
    EXPECT_EQ(first.Wait(), 0);
    second.Kill();
    EXPECT_EQ(second.Wait(), -1);
    // The first editor's file; the output below, of the same edits, writes it again byte for byte.
    const std::string edited = ReadBytes(FilePath(0, 0));
    EXPECT_NE(edited, whole);
    EXPECT_EQ(ReadBytes(FilePath(63, 3, true)), ReadBytes(FilePath(63, 2, true)));
    EXPECT_EQ(TemporaryFiles(folder_).size(), 1u);

    ConvertStages();
    EXPECT_EQ(WriteStageCsv(), 0);
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(FilePath(0, 0)), edited);
}

}  // namespace
