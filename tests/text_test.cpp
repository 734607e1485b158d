// Fonts and text: face lookup, measuring, drawing into the back buffer, bounded formatting, handles.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/text_format.h"

// Counts heap allocations while a test asks for it, to show that a repeated draw allocates nothing.
namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Counts only while g_countAllocations is set. A zero size is raised to 1 because malloc(0) may
// return null, which would otherwise be taken as failure and throw bad_alloc.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (g_countAllocations) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms free with std::free to pair with the malloc in operator new above. The sized
// form ignores the size.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr unsigned int kWhite = 0xFFFFFFFFu;

// Counts pixels in the half-open rectangle [x1,x2) by [y1,y2) whose low three bytes are not all
// zero, so a pixel differing only in its top byte counts as unlit.
int LitPixels(int x1, int y1, int x2, int y2) {
    int lit = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if ((ReadImagePixel(kBackBuffer, x, y) & 0xFFFFFFu) != 0) ++lit;
        }
    }
    return lit;
}

int CreateGameFont(const char* face, int size) {
    return CreateFontToHandle(face, size, -1, 2, -1, -1, 0, -1);
}

class TextTest : public ::testing::Test {
protected:
    // Each test starts from an 800 by 600 back buffer. The tests rely on this leaving every pixel
    // unlit, as the zero count at the end of the handle test shows.
    void SetUp() override { ResizeBackBuffer(800, 600); }
    // Releases every font after each test so handles never carry over into the next test.
    void TearDown() override { ReleaseAllFonts(); }
};

TEST_F(TextTest, UnknownFaceFallsBackToAJapaneseFontThatDrawsInsideTheTextBox) {
    int font = CreateGameFont("PixelMplus12", 20);
    ASSERT_NE(font, -1);
    const char* text = "ゲームオーバー×Ｓ";
    int width = MeasureFormattedTextWidth(font, "%s", text);
    int height = GetFontLineHeight(font);
    EXPECT_GT(width, 8 * 10);  // eight full-width characters
    EXPECT_GE(height, 18);
    EXPECT_LE(height, 30);

    ASSERT_EQ(DrawTextWithFont(100, 200, text, kWhite, font, 0, 0), 0);
    // Requires over 100 lit pixels inside the measured box, so an empty or nearly empty draw
    // fails.
    EXPECT_GT(LitPixels(100, 200, 100 + width, 200 + height), 100);
    // Nothing outside the box of the text (one pixel of slack for anti-aliasing).
    int all = LitPixels(0, 0, 800, 600);
    // Every lit pixel in the whole buffer must fall inside the measured box widened by one pixel
    // on each side.
    EXPECT_EQ(all, LitPixels(99, 199, 101 + width, 201 + height));
}

// Real kana, not one missing-glyph box drawn twice: also for an installed face that has none of its own.
TEST_F(TextTest, EveryFaceDrawsRealKana) {
    for (const char* face : {"PixelMplus12", "Meiryo", "DejaVu Sans", ""}) {
        SCOPED_TRACE(face);
        int font = CreateGameFont(face, 20);
        ASSERT_NE(font, -1);
        // Clears the buffer for each face so pixels drawn by an earlier face cannot count.
        ResizeBackBuffer(800, 600);
        DrawTextWithFont(0, 0, "あ", kWhite, font, 0, 0);
        DrawTextWithFont(0, 100, "ア", kWhite, font, 0, 0);
        // Compares the 30 by 30 cell at y 0 with the one at y 100. Two identical placeholder boxes
        // would differ in almost no pixels, so more than 10 differences requires two distinct
        // glyphs.
        int differing = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x)
                differing += ReadImagePixel(kBackBuffer, x, y) != ReadImagePixel(kBackBuffer, x, y + 100);
        }
        EXPECT_GT(differing, 10);
    }
}

TEST_F(TextTest, WidthsAddUpAndLinesBreakAtNewline) {
    int font = CreateGameFont("PixelMplus12", 30);
    ASSERT_NE(font, -1);
    int a = MeasureFormattedTextWidth(font, "A");
    int b = MeasureFormattedTextWidth(font, "B");
    EXPECT_GT(a, 0);
    EXPECT_NEAR(MeasureFormattedTextWidth(font, "AB"), a + b, 1);
    EXPECT_EQ(MeasureFormattedTextWidth(font, "Stage:%d", 12), MeasureFormattedTextWidth(font, "Stage:12"));
    // Only the longer first line counts toward the width, not the sum of both lines.
    EXPECT_EQ(MeasureFormattedTextWidth(font, "AB\nA"), MeasureFormattedTextWidth(font, "AB"));
    EXPECT_EQ(MeasureFormattedTextWidth(font, ""), 0);

    int height = GetFontLineHeight(font);
    ASSERT_EQ(DrawFormattedText(10, 10, kWhite, font, "A\n%s", "B"), 0);
    EXPECT_GT(LitPixels(10, 10, 10 + a, 10 + height), 0);
    EXPECT_GT(LitPixels(10, 10 + height, 10 + b, 10 + 2 * height), 0);
    // Nothing may be lit right of the first glyph plus two pixels anywhere in the buffer, so "B"
    // must have been drawn back at x 10 on the second line.
    EXPECT_EQ(LitPixels(10 + a + 2, 0, 800, 600), 0);  // the second line starts again at x
}

TEST_F(TextTest, FormattedTextIsBoundedAndCutAtACharacterBoundary) {
    int font = CreateGameFont("PixelMplus12", 20);
    ASSERT_NE(font, -1);
    std::string kana;
    // 5000 characters give 10000 bytes, far more than the formatting buffer holds, so the output
    // must be cut.
    for (int i = 0; i < 5000; ++i) kana += "あ";  // two bytes each
    std::string ascii(100000, 'x');

    // A cut is not an error: drawing still returns 0.
    EXPECT_EQ(DrawFormattedText(0, 0, kWhite, font, "%s", ascii.c_str()), 0);
    EXPECT_EQ(DrawFormattedText(0, 0, kWhite, font, "%s%d", kana.c_str(), 7), 0);
    int glyph = MeasureFormattedTextWidth(font, "x");
    // The 100000 x's are cut to kFormattedTextCapacity - 1 bytes, leaving room for the terminator,
    // and the width is that many x glyphs.
    EXPECT_EQ(MeasureFormattedTextWidth(font, "%s", ascii.c_str()),
              glyph * static_cast<int>(kFormattedTextCapacity - 1));

    char out[kFormattedTextCapacity];
    auto format = [&](const char* fmt, ...) {
        va_list args;
        va_start(args, fmt);
        bool ok = FormatBoundedText(out, sizeof out, fmt, args);
        va_end(args);
        return ok;
    };
    // FormatBoundedText returns true even when it truncates.
    ASSERT_TRUE(format("%s", kana.c_str()));
    EXPECT_EQ(std::strlen(out), kFormattedTextCapacity - 2);  // the split last character is dropped
    // With one leading byte, 1 plus the even kana length of capacity - 2 gives exactly capacity -
    // 1. No character straddles the limit, so nothing is dropped.
    ASSERT_TRUE(format("a%s", kana.c_str()));
    EXPECT_EQ(std::strlen(out), kFormattedTextCapacity - 1);
    // A multibyte character followed by a converted argument passes through unchanged.
    ASSERT_TRUE(format("×%d", 12));
    EXPECT_STREQ(out, "×12");
}

TEST_F(TextTest, InvalidOrReleasedHandlesDrawNothing) {
    int font = CreateGameFont("PixelMplus12", 20);
    ASSERT_NE(font, -1);
    ASSERT_EQ(ReleaseFont(font), 0);
    // A second release of the same handle fails with -1.
    EXPECT_EQ(ReleaseFont(font), -1);
    // The list covers negative and zero values, a released handle, one never created, and an image
    // handle. Every font call must reject each with -1.
    for (int handle : {-1, 0, font, font + 1, MakeHandle(HandleKind::kImage, 0)}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(DrawTextWithFont(0, 0, "ABC", kWhite, handle, 0, 0), -1);
        EXPECT_EQ(DrawFormattedText(0, 0, kWhite, handle, "%d", 5), -1);
        EXPECT_EQ(MeasureFormattedTextWidth(handle, "ABC"), -1);
        EXPECT_EQ(GetFontLineHeight(handle), -1);
    }
    // None of the rejected calls may have drawn anything.
    EXPECT_EQ(LitPixels(0, 0, 800, 600), 0);
}

TEST_F(TextTest, ReleaseAllThenCreateAgainWorks) {
    int first = CreateGameFont("PixelMplus12", 20);
    int second = CreateGameFont("Meiryo", 35);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(DrawTextWithFont(0, 0, "あA", kWhite, first, 0, 0), 0);
    ReleaseAllFonts();
    // ReleaseAllFonts invalidates every handle, including one that was never drawn with.
    EXPECT_EQ(MeasureFormattedTextWidth(second, "A"), -1);

    int again = CreateFontToHandle("Meiryo", 35, -1, 18, -1, -1, 0, -1);
    ASSERT_NE(again, -1);
    // Clears the pixels of the earlier draw so the count reflects only the font created after the
    // release.
    ResizeBackBuffer(800, 600);
    EXPECT_EQ(DrawTextWithFont(0, 0, "ステージ", kWhite, again, 0, 0), 0);
    EXPECT_GT(LitPixels(0, 0, 800, 600), 100);
}

TEST_F(TextTest, RedrawingCachedTextAllocatesNothing) {
    int font = CreateGameFont("PixelMplus12", 20);
    ASSERT_NE(font, -1);
    const char* text = "Stage:%d  ゲームに戻る %s";
    // The first draw with these arguments runs uncounted, so any cache it fills is already in
    // place.
    DrawFormattedText(0, 0, kWhite, font, text, 3, "リトライ");
    // The count is reset before counting is enabled so no stale allocations are included.
    g_allocations = 0;
    g_countAllocations = true;
    DrawFormattedText(0, 0, kWhite, font, text, 3, "リトライ");
    MeasureFormattedTextWidth(font, text, 3, "リトライ");
    // Counting stops before the assertion because gtest itself may allocate.
    g_countAllocations = false;
    EXPECT_EQ(g_allocations, 0);
}

// A copy of an installed font renamed to a family that fontconfig does not know, so only the registry
// can find it.
std::string WriteRenamedFont(const std::string& dir) {
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"};
    for (const char* path : candidates) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        // Reads the whole file into memory as raw bytes.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto replaceAll = [&](const std::string& from, const std::string& to) {
            // The search resumes after the inserted text so a replacement is never matched again.
            // Both names have the same length, so the file's size and every byte offset stay
            // unchanged.
            for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
                bytes.replace(at, from.size(), to);
        };
        auto utf16be = [](const std::string& s) {
            std::string out;
            // Puts a zero byte before each character, giving the big-endian UTF-16 form in which
            // font name records may store ASCII names.
            for (char c : s) out += std::string(1, '\0') + c;
            return out;
        };
        replaceAll("DejaVu Sans", "Qzxwvu Sans");
        replaceAll(utf16be("DejaVu Sans"), utf16be("Qzxwvu Sans"));
        std::string outPath = dir + "/Renamed.TTF";
        std::ofstream(outPath, std::ios::binary) << bytes;
        return outPath;
    }
    // An empty path means neither candidate exists, and the caller skips the test.
    return "";
}

TEST_F(TextTest, RegisteredFileIsFoundByItsFamilyName) {
    char dirTemplate[] = "/tmp/mf_text_XXXXXX";
    // mkdtemp fills in the XXXXXX of dirTemplate in place.
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    std::string dir = dirTemplate;
    std::string path = WriteRenamedFont(dir);
    if (path.empty()) GTEST_SKIP() << "no DejaVu font installed";

    // Before registration the unknown family still yields a handle, whose width serves as the
    // baseline.
    int before = CreateGameFont("Qzxwvu Sans", 40);
    ASSERT_NE(before, -1);
    int widthBefore = MeasureFormattedTextWidth(before, "ABCDEFGH");

    std::string notAFont = dir + "/plain.ttf";
    std::ofstream(notAFont) << "not a font";
    // Registering a missing file or a file that is not a font returns 0.
    EXPECT_EQ(AddFontResourceExA((dir + "/missing.ttf").c_str(), 16, nullptr), 0);
    EXPECT_EQ(AddFontResourceExA(notAFont.c_str(), 16, nullptr), 0);
    // Paths resolve without regard to case, like the game's own files.
    std::string upperCased = dir + "/RENAMED.ttf";
    // The path's case differs from the file written, yet registration still succeeds.
    EXPECT_EQ(AddFontResourceExA(upperCased.c_str(), 16, nullptr), 1);

    // Family names also match without regard to case.
    int registered = CreateGameFont("qzxwvu sans", 40);
    ASSERT_NE(registered, -1);
    int widthRegistered = MeasureFormattedTextWidth(registered, "ABCDEFGH");
    EXPECT_NE(widthRegistered, widthBefore);
    int installed = CreateGameFont("DejaVu Sans", 40);
    // Only the name changed, so the glyphs and widths equal those of the installed DejaVu Sans.
    EXPECT_EQ(widthRegistered, MeasureFormattedTextWidth(installed, "ABCDEFGH"));
    // The registered face has no kana; they still show through the Japanese font.
    EXPECT_EQ(DrawTextWithFont(0, 0, "あ", kWhite, registered, 0, 0), 0);
    EXPECT_GT(LitPixels(0, 0, 60, 60), 50);

    // Removes both files, then the now-empty directory.
    std::remove(path.c_str());
    std::remove(notAFont.c_str());
    rmdir(dir.c_str());
}

}  // namespace
