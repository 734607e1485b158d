// Kit file reads: path matching, handles, the formatted and line readers, folders.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/file.h"
#include "support/headless_game.h"
#include "platform/file_access.h"
#include "platform/handles.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary folder that is its working directory.
class FileTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so every open file is released while cwd_
    // and temp_ still stand, and no handle carries into the next test.
    void TearDown() override {
        ReleaseAllFiles();
    }
    void Write(const std::string& path, const std::string& bytes) { temp_.WriteFile(path, bytes); }
    // Opens a file holding bytes.
    int OpenWith(const std::string& bytes) {
        // Each call rewrites input.txt, so the table-driven tests reuse one name and release each
        // handle before the next case.
        Write("input.txt", bytes);
        const int handle = OpenFileForReading("input.txt", 0);
        // EXPECT and not ASSERT, since gtest's ASSERT macros cannot be used in a function
        // returning a value; a failed open still returns 0, which later reads treat as an unusable
        // handle.
        EXPECT_GT(handle, 0);
        return handle;
    }
    static std::string ReadAll(const char* path) {
        std::vector<uint8_t> bytes;
        // "<missing>" stands for any failed read, so it differs from every content written here,
        // the empty string included.
        if (!ReadWholeFile(path, bytes)) return "<missing>";
        return std::string(bytes.begin(), bytes.end());
    }

    // Members are built in this order and destroyed in reverse: temp_ exists before cwd_ takes its
    // path, and cwd_ is undone before temp_ goes.
    TempDir temp_;
    ScopedWorkingDir cwd_{temp_.path()};
    // A reference into temp_, valid as long as the fixture.
    const std::string& dir_ = temp_.path();
};

// Lookup folds case and takes a backslash or a doubled slash as one separator, so
// "stage\\STAGE00//Stage00-0.CSV" finds Stage/stage00/stage00-0.csv; an absolute path through dir_
// folds the same way.
TEST_F(FileTest, PathsMatchWithoutCaseAndWithEitherSeparator) {
    Write("image/back2.PNG", "back");
    Write("Stage/stage00/stage00-0.csv", "stage");
    EXPECT_EQ(ReadAll("IMAGE\\Back2.png"), "back");
    EXPECT_EQ(ReadAll("image/back2.png"), "back");
    EXPECT_EQ(ReadAll("Stage/stage00/stage00-0.csv"), "stage");
    EXPECT_EQ(ReadAll("stage\\STAGE00//Stage00-0.CSV"), "stage");
    EXPECT_EQ(ReadAll((dir_ + "/IMAGE/back2.png").c_str()), "back");
    EXPECT_EQ(ReadAll("image/back3.png"), "<missing>");
    // Only regular files count: a folder or a named pipe at a matching path reads as missing.
    EXPECT_EQ(ReadAll("image"), "<missing>");  // a folder is no file
    ASSERT_EQ(mkfifo("image/pipe.png", 0600), 0);
    EXPECT_EQ(ReadAll("image/pipe.png"), "<missing>");
    EXPECT_EQ(ReadAll(""), "<missing>");
    EXPECT_EQ(ReadAll(nullptr), "<missing>");
}

// With two files differing only in case, the exact spelling is taken; a folded match serves only
// while no exact one exists, as Late and late show.
TEST_F(FileTest, ExactSpellingWinsOverCaseFoldedOne) {
    Write("text/Note.txt", "upper");
    Write("text/note.txt", "lower");
    EXPECT_EQ(ReadAll("text/Note.txt"), "upper");
    EXPECT_EQ(ReadAll("TEXT/note.txt"), "lower");
    Write("text/Late.txt", "folded");
    EXPECT_EQ(ReadAll("text/late.txt"), "folded");
    Write("text/late.txt", "exact");
    EXPECT_EQ(ReadAll("text/late.txt"), "exact");
}

// Lookups must not go stale: a name missing once is found after it is created, and a file renamed
// to another case is followed.
TEST_F(FileTest, FilesCreatedOrRenamedAfterALookupAreFound) {
    Write("stage/a.csv", "a");
    EXPECT_EQ(ReadAll("STAGE/a.csv"), "a");
    EXPECT_EQ(ReadAll("STAGE/B.csv"), "<missing>");
    Write("stage/b.csv", "b");
    EXPECT_EQ(ReadAll("STAGE/B.csv"), "b");
    fs::rename("stage/a.csv", "stage/A2.csv");
    fs::rename("stage/A2.csv", "stage/A.CSV");
    EXPECT_EQ(ReadAll("stage/a.csv"), "a");
    fs::remove("stage/A.CSV");
    EXPECT_EQ(ReadAll("stage/a.csv"), "<missing>");
}

TEST_F(FileTest, HandleZeroAndMissingFilesReadNothing) {
    EXPECT_EQ(OpenFileForReading("nothing/here.txt", 0), 0);
    EXPECT_EQ(OpenFileForReading(".", 0), 0);
    int value = 7;
    char line[8] = "keep";
    // An unopened handle, a negative one, a file handle never opened and a handle of the image
    // kind must all fail without writing to value or line.
    for (int handle : {0, -1, MakeHandle(HandleKind::kFile, 5), MakeHandle(HandleKind::kImage, 0)}) {
        EXPECT_EQ(ScanFileFormatted(handle, "%d", &value), -1);
        EXPECT_EQ(ReadTextLine(line, sizeof line, handle), -1);
        EXPECT_NE(IsFileAtEnd(handle), 0);
    }
    EXPECT_EQ(value, 7);
    EXPECT_STREQ(line, "keep");
    EXPECT_EQ(ReleaseAnyHandle(0), -1);
    EXPECT_EQ(ReleaseFile(0), -1);
}

TEST_F(FileTest, HandlesAreFileHandlesUntilReleased) {
    Write("a.txt", "1");
    Write("b.txt", "2");
    const int a = OpenFileForReading("a.txt", 0);
    const int b = OpenFileForReading("b.txt", 0);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(HandleIsKind(a, HandleKind::kFile));
    EXPECT_EQ(ReleaseAnyHandle(a), 0);
    EXPECT_EQ(ReleaseAnyHandle(a), -1);
    EXPECT_NE(IsFileAtEnd(a), 0);
    int value = 0;
    EXPECT_EQ(ScanFileFormatted(b, "%d", &value), 1);
    EXPECT_EQ(value, 2);
}

// The stage reader's loop: "%d," for columns 0..14, "%d" for column 15, 4 blocks of 16 lines.
void ReadStageBlocks(int handle, int cells[4][16][16]) {
    // Order is block, row, column, so cells fill in the array's memory order, which lets the next
    // test check a flat prefix; results are ignored, so a failure only shows in the cells.
    for (int block = 0; block < 4; ++block) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ScanFileFormatted(handle, x < 15 ? "%d," : "%d", &cells[block][y][x]);
        }
    }
}

// Gives -20 to 279, so negatives and several digit counts appear: the largest sum, 3*37+15*16+15 =
// 366, wraps to 46.
int StageValue(int block, int y, int x) { return (block * 37 + y * 16 + x) % 300 - 20; }

TEST_F(FileTest, ReadsTheStageCsvShape) {
    std::string csv;
    for (int block = 0; block < 4; ++block) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                csv += std::to_string(StageValue(block, y, x)) + (x < 15 ? "," : "\r\n");
        }
        // The blank line between blocks costs nothing, since %d skips leading whitespace, CR LF
        // included.
        csv += "\r\n";
    }
    const int handle = OpenWith(csv);
    int cells[4][16][16] = {};
    ReadStageBlocks(handle, cells);
    for (int block = 0; block < 4; ++block) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(cells[block][y][x], StageValue(block, y, x)) << block << y << x;
        }
    }
    int extra = 99;
    // All 1024 cells are consumed, so one more scan reaches the end, returns -1 and leaves extra
    // at 99.
    EXPECT_EQ(ScanFileFormatted(handle, "%d", &extra), -1);
    EXPECT_EQ(extra, 99);
    EXPECT_NE(IsFileAtEnd(handle), 0);
}

// The test expects nothing stored from the failing scan on: in "1,2,,4" the third "%d," meets a
// comma, and the 19 of the first case are 16 values plus 1, 2, 3.
TEST_F(FileTest, ShortOrGarbledStageFilesKeepTheCellsAfterTheFailure) {
    const struct {
        const char* bytes;
        int stored;  // cells read before the failure
    } cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\n1,2,3", 19},
        {"1,2,x,4,5\r\n", 2},
        {"1,2,,4", 2},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const int handle = OpenWith(c.bytes);
        int cells[4][16][16];
        for (auto& block : cells)
            for (auto& row : block)
                for (int& cell : row) cell = -5;
        ReadStageBlocks(handle, cells);
        // Every case counts 1, 2, 3 and restarts after 16, so cell i holds i % 16 + 1.
        const int expected = c.stored;
        int* flat = &cells[0][0][0];
        for (int i = 0; i < expected; ++i) EXPECT_EQ(flat[i], i % 16 + 1) << i;
        for (int i = expected; i < 4 * 16 * 16; ++i) ASSERT_EQ(flat[i], -5) << i;
        ReleaseAnyHandle(handle);
    }
}

struct IntScanCase {
    const char* input;
    const char* format;
    int result;
    int value;  // expected in the destination (which starts as 111)
};

// Results follow scanf: assignments made, 0 for a mismatch before any, -1 for end or
// whitespace-only input; out-of-range numbers clamp to INT_MAX or INT_MIN, and a mismatched
// literal after a stored value still counts 1.
TEST_F(FileTest, ScansIntegers) {
    const IntScanCase cases[] = {
        {"  42", "%d", 1, 42},
        {"\r\n-7,", "%d,", 1, -7},
        {"+8", "%d", 1, 8},
        {"99999999999", "%d", 1, INT_MAX},
        {"-99999999999", "%d", 1, INT_MIN},
        {"-2147483648", "%d", 1, INT_MIN},
        {"12345", "%3d", 1, 123},
        {"", "%d", -1, 111},
        {" \r\n ", "%d", -1, 111},
        {"abc", "%d", 0, 111},
        {"- 5", "%d", 0, 111},
        {"5;", "%d,", 1, 5},
        {";5", ",%d", 0, 111},
        {"", ",%d", -1, 111},
        {"%5", "%%%d", 1, 5},
        {"5", "%q", 0, 111},
    };
    for (const IntScanCase& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " / " + c.format);
        const int handle = OpenWith(c.input);
        int value = 111;
        EXPECT_EQ(ScanFileFormatted(handle, c.format, &value), c.result);
        EXPECT_EQ(value, c.value);
        ReleaseAnyHandle(handle);
    }
}

// A failed later conversion leaves its destination alone and the count at the conversions made;
// "%*d" reads without taking an argument or counting.
TEST_F(FileTest, ScansSeveralValuesAndStopsAtTheFirstFailure) {
    int a = 0, b = 0;
    char c = 0;
    int handle = OpenWith("12 34,x");
    EXPECT_EQ(ScanFileFormatted(handle, "%d %d,%c", &a, &b, &c), 3);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    EXPECT_EQ(c, 'x');
    // The %c took the "x", so nothing is left and the result is -1.
    EXPECT_EQ(ScanFileFormatted(handle, "%d", &a), -1);

    handle = OpenWith("12");
    b = 0;
    EXPECT_EQ(ScanFileFormatted(handle, "%d %d", &a, &b), 1);
    EXPECT_EQ(b, 0);

    handle = OpenWith("7 8");
    EXPECT_EQ(ScanFileFormatted(handle, "%*d %d", &a), 1);
    EXPECT_EQ(a, 8);
}

// %s stops at whitespace; the width counts characters without the terminator, so token needs width
// + 1 bytes.
TEST_F(FileTest, ScansTokensWithinTheirWidth) {
    const int handle = OpenWith("hello  world\r\nabcdefgh ij\r\n" + std::string(300, 'z') + " end");
    char token[300];
    EXPECT_EQ(ScanFileFormatted(handle, "%31s", token), 1);
    EXPECT_STREQ(token, "hello");
    EXPECT_EQ(ScanFileFormatted(handle, "%31s", token), 1);
    EXPECT_STREQ(token, "world");
    // The rest of a token longer than the width is skipped, not left for the next read.
    EXPECT_EQ(ScanFileFormatted(handle, "%3s", token), 1);
    EXPECT_STREQ(token, "abc");
    // "defgh" was skipped with the rest of the token, so the next token is "ij".
    EXPECT_EQ(ScanFileFormatted(handle, "%3s", token), 1);
    EXPECT_STREQ(token, "ij");
    // Without a width the kit's own bound applies.
    memset(token, '#', sizeof token);
    // The 300 z's exceed kScanTokenDefaultWidth: that many are copied plus a terminator, and the
    // byte after it stays '#', so nothing is written further.
    EXPECT_EQ(ScanFileFormatted(handle, "%s", token), 1);
    EXPECT_EQ(strlen(token), static_cast<size_t>(kScanTokenDefaultWidth));
    EXPECT_EQ(token[kScanTokenDefaultWidth + 1], '#');
    EXPECT_EQ(ScanFileFormatted(handle, "%s", token), 1);
    EXPECT_STREQ(token, "end");
    // At end the result is -1 and token keeps "end".
    EXPECT_EQ(ScanFileFormatted(handle, "%s", token), -1);
    EXPECT_STREQ(token, "end");
}

// Returns the line's length without CR LF or LF; a longer line is cut at capacity - 1 and its rest
// dropped.
TEST_F(FileTest, ReadsLinesWithoutTheirEndsAndWithinCapacity) {
    const int handle = OpenWith("short\r\n" + std::string(2000, 'x') + "\n\nlast");
    char line[1024];
    EXPECT_EQ(IsFileAtEnd(handle), 0);
    EXPECT_EQ(ReadTextLine(line, sizeof line, handle), 5);
    EXPECT_STREQ(line, "short");
    EXPECT_EQ(ReadTextLine(line, sizeof line, handle), 1023);
    EXPECT_EQ(std::string(line), std::string(1023, 'x'));
    // The 977 x's beyond the cut were skipped, so this is the empty line between the two LFs.
    EXPECT_EQ(ReadTextLine(line, sizeof line, handle), 0);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(IsFileAtEnd(handle), 0);
    EXPECT_EQ(ReadTextLine(line, sizeof line, handle), 4);
    EXPECT_STREQ(line, "last");
    EXPECT_NE(IsFileAtEnd(handle), 0);
    // Past the end the result is -1 and line is emptied.
    EXPECT_EQ(ReadTextLine(line, sizeof line, handle), -1);
    EXPECT_STREQ(line, "");
}

TEST_F(FileTest, LineReadsOfTheWholeFileEnd) {
    // The ending text loop: read until IsFileAtEnd reports anything but 0, for a file and a missing one.
    for (const char* path : {"input.txt", "missing.txt"}) {
        Write("input.txt", "a\r\nb\r\n");
        // missing.txt gives handle 0, which reports end at once, so the loop runs no time; lines <
        // 100 stops a loop that never sees the end.
        const int handle = OpenFileForReading(path, 0);
        char line[16];
        int lines = 0;
        while (IsFileAtEnd(handle) == 0 && lines < 100) {
            ReadTextLine(line, sizeof line, handle);
            ++lines;
        }
        EXPECT_EQ(lines, handle == 0 ? 0 : 2);
        ReleaseAnyHandle(handle);
    }
}

// An existing folder gives 0; each step of the path matches existing folders without case; a
// missing parent, a plain file or an empty path gives -1.
TEST_F(FileTest, MakesFolders) {
    EXPECT_EQ(MakeFolder("Out"), 0);
    EXPECT_EQ(MakeFolder("Out"), 0);
    EXPECT_EQ(MakeFolder("out\\stage00"), 0);  // the existing "Out" is used, not a second "out"
    EXPECT_TRUE(fs::is_directory("Out/stage00"));
    EXPECT_FALSE(fs::exists("out"));
    EXPECT_EQ(MakeFolder("OUT/STAGE00"), 0);
    EXPECT_EQ(MakeFolder("missing/child"), -1);
    Write("plain.txt", "x");
    EXPECT_EQ(MakeFolder("plain.txt"), -1);
    EXPECT_EQ(MakeFolder(""), -1);
    // A backslash after the absolute folder is taken as a separator, so "abs" lands inside it.
    EXPECT_EQ(MakeFolder((dir_ + "\\abs").c_str()), 0);
    EXPECT_TRUE(fs::is_directory("abs"));
}

}  // namespace
