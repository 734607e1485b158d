// Text squares, the message queue, the message window's typing, pages, letters and prompt, and the
// reading of the text files.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "objects/player.h"
#include "objects/text_ctrl.h"
#include "platform/draw.h"
#include "platform/clock.h"
#include "platform/draw_log.h"
#include "platform/image.h"
#include "platform/input.h"
#include "scenes/game_ctrl.h"
#include "scenes/message_window.h"
#include "scenes/text_files.h"
#include "stage/object_tables.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr unsigned int kEnemyTileColor = 0xFFE02020u;
constexpr unsigned int kWhite = 0xFFFFFFFFu;

std::vector<int> QueuedPages() {
    std::vector<int> pages;
    for (int i = 0; i < kMessageQueueSize && g_MessageQueue[i] != -1; ++i) pages.push_back(g_MessageQueue[i]);
    return pages;
}

const Text_Ctrl_c* TextSquareAt(int floor, int x, int y) {
    for (int i = 0; i < g_TextCtrlList.count; ++i) {
        const Text_Ctrl_c* square = g_TextCtrlList.items[i];
        if (square->x == x && square->y == y && square->floor == floor) return square;
    }
    return nullptr;
}

class MessageWindowTest : public PlayFixture {
protected:
    // Pages 2, 3 and 4 of stage 0's text; "Ｔ" and "Ｇ" lock and release walking.
    void WriteStageText() {
        dir_.WriteFile("text/text0.txt", "zero @ p1 @ あいう @ かＴき @ Ｇ\r\n");
        LoadTextFiles();
    }

    // Square (3, 5) shows pages 2 and 3, square (6, 5) page 4; floor 1 repeats the first page 2.
    void StartTextStage() {
        WriteStageText();
        StageSketch stage = OpenStage();
        stage.Floor(1, std::vector<std::string>(kFieldSize, std::string(kFieldSize, '.')));
        stage.Set(0, PassLayer, 3, 5, 2).Set(0, LinkLayer, 3, 5, 1);
        stage.Set(0, PassLayer, 6, 5, 4);
        stage.Set(1, PassLayer, 9, 9, 2).Set(1, LinkLayer, 9, 9, 5);
        StartRun(stage, 1, 5);
        Settle();
    }

    // Passes until the page being typed is done (at most limit).
    int PassesUntilTyped(int limit = 600) {
        int passes = 0;
        while (g_MessagePrinting == 1 && passes < limit) {
            Pass();
            ++passes;
        }
        return passes;
    }

    static bool PromptShown() {
        for (int y = 340; y < 362; ++y) {
            for (int x = 540; x < 640; ++x) {
                if (Pixel(kBackBuffer, x, y) == kWhite) return true;
            }
        }
        return false;
    }
};

// The square queues its pages once per build of the stage, also when stepped on again and whatever
// other square shares its first page; the first page starts in the same frame without Z.
TEST_F(MessageWindowTest, SquareQueuesItsPagesOnceAndTheFirstStartsAtOnce) {
    StartTextStage();
    PlaceSlime(3, 5);
    Pass();
    EXPECT_EQ(QueuedPages(), (std::vector<int>{2, 3}));
    EXPECT_EQ(g_MessageKind[0], -1);
    EXPECT_EQ(g_MessageKind[1], -1);
    EXPECT_EQ(g_MessagePrinting, 1);
    EXPECT_EQ(g_MessageStart, 0);
    EXPECT_EQ(TextSquareAt(0, 3, 5)->active, 0);
    EXPECT_EQ(TextSquareAt(1, 9, 9)->active, 0);
    EXPECT_EQ(TextSquareAt(0, 6, 5)->active, 1);

    PassesUntilTyped();
    PlaceSlime(4, 5);
    Pass();
    PlaceSlime(3, 5);
    Passes(3);
    EXPECT_EQ(QueuedPages(), (std::vector<int>{3}));

    // A restart rebuilds the squares and empties the queue and the window.
    g_GameCtrl->RestartStage();
    EXPECT_TRUE(QueuedPages().empty());
    EXPECT_EQ(g_MessagePrinting, 0);
    EXPECT_EQ(g_TextLineCount, 0);
    EXPECT_EQ(TextSquareAt(0, 3, 5)->active, 1);
}

// The cell's LinkLayer holds the page count less one; a count from a file never overruns the queue, and
// no page number runs past the largest int.
TEST_F(MessageWindowTest, LinkLayerGivesThePageCount) {
    struct Case {
        int first;  // PassLayer
        int link;
        std::vector<int> pages;
    };
    std::vector<int> thirty;
    for (int i = 0; i < kMessageQueueSize; ++i) thirty.push_back(20 + i);
    const Case cases[] = {{20, 255, {20}},
                          {20, 0, {20}},
                          {20, 2, {20, 21, 22}},
                          {20, 1000, thirty},
                          {20, -7, {}},
                          {20, INT_MAX, thirty},
                          {20, INT_MIN, {}},
                          {INT_MAX, 2, {INT_MAX}},
                          {INT_MAX - 1, INT_MAX, {INT_MAX - 1, INT_MAX}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.link);
        StageSketch stage = OpenStage();
        stage.Set(0, PassLayer, 3, 5, c.first).Set(0, LinkLayer, 3, 5, c.link);
        StartRun(stage, 1, 5);
        Settle();
        PlaceSlime(3, 5);
        Pass();
        EXPECT_EQ(QueuedPages(), c.pages);
    }
}

// One character every second frame: the start frame, two frames to end the empty line 0, then one
// character per two frames and a step of its own for each line's end.
TEST_F(MessageWindowTest, TypesACharacterEverySecondFrameThenWaitsForZ) {
    StartTextStage();
    PlaceSlime(3, 5);
    std::vector<int> bytes;
    std::vector<int> lines;
    for (int frame = 0; frame <= 10; ++frame) {
        Pass();
        bytes.push_back(g_MessageByte);
        lines.push_back(g_MessageLine);
    }
    EXPECT_EQ(bytes, (std::vector<int>{0, 0, 0, 0, 2, 2, 4, 4, 6, 6, 0}));
    EXPECT_EQ(lines, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(g_MessagePrinting, 0);
    EXPECT_EQ(QueuedPages(), (std::vector<int>{3}));
    ASSERT_EQ(g_TextLineCount, 2);
    EXPECT_EQ(g_TextLines[0]->visible, 0);
    const TextLine_c& line = *g_TextLines[1];
    EXPECT_EQ(line.visible, 1);
    EXPECT_EQ(line.x, 540);
    EXPECT_EQ(line.y, 32);
    EXPECT_STREQ(line.slots[0], "あ");
    EXPECT_STREQ(line.slots[1], "");
    EXPECT_STREQ(line.slots[2], "い");
    EXPECT_STREQ(line.slots[4], "う");

    // The next page waits: the prompt blinks 15 frames on, 15 off; only a fresh Z press starts it.
    int shown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Pass();
        shown += PromptShown() ? 1 : 0;
    }
    EXPECT_EQ(shown, 30);
    EXPECT_EQ(g_MessagePrinting, 0);
    Pass({kKeyZ});
    EXPECT_EQ(g_MessagePrinting, 1);
    EXPECT_EQ(g_TextLineCount, 0);

    // After the last page there is no prompt, Z does nothing and the page stays.
    PassesUntilTyped();
    EXPECT_TRUE(QueuedPages().empty());
    for (int frame = 0; frame < 30; ++frame) {
        Pass(frame % 2 == 0 ? std::initializer_list<int>{} : std::initializer_list<int>{kKeyZ});
        EXPECT_FALSE(PromptShown());
    }
    EXPECT_EQ(g_MessagePrinting, 0);
    EXPECT_EQ(g_TextLineCount, 2);
}

// "Ｔ" stops the slime's walking and leaves a gap; "Ｇ" on a later page lets it walk again.
TEST_F(MessageWindowTest, LockLettersStopAndReleaseWalking) {
    StartTextStage();
    PlaceSlime(3, 5);
    Pass();
    PassesUntilTyped();
    Pass({kKeyZ});
    PassesUntilTyped();
    EXPECT_EQ(g_TextLock, 1);
    EXPECT_STREQ(g_TextLines[1]->slots[0], "か");
    EXPECT_STREQ(g_TextLines[1]->slots[2], "");
    EXPECT_STREQ(g_TextLines[1]->slots[4], "き");

    Passes(30, {kKeyDown});
    Settle();
    EXPECT_EQ(g_Player->tileX, 3);
    EXPECT_EQ(g_Player->tileY, 5);

    // Page 4 comes from the other square and starts by itself: the queue was empty.
    PlaceSlime(6, 5);
    Pass();
    PassesUntilTyped();
    EXPECT_EQ(g_TextLock, 0);
    Passes(30, {kKeyDown});
    Settle();
    EXPECT_GT(g_Player->tileY, 5);
}

// Icon letters become two spaces with the picture centred on them; a page with more icons than the
// window keeps keeps the gaps and shows the first ones.
TEST_F(MessageWindowTest, IconLettersShowPicturesInTheirGaps) {
    std::string enemies;
    for (int i = 0; i < 40; ++i) enemies += "Ｅ";
    dir_.WriteFile("text/itemtext3.txt", "zero @ ＳaＥ @ " + enemies + " " + enemies);
    LoadTextFiles();
    const int enemyTile = CreateDrawableImage(32, 32, 0);
    SelectDrawTarget(enemyTile);
    DrawRectShape(0, 0, 32, 32, kEnemyTileColor, 1);
    SelectDrawTarget(kBackBuffer);
    g_TileImage[84] = enemyTile;
    StartRun(OpenStage(), 1, 5);
    Settle();

    AddMessagePage(1, 3);
    Pass();
    PassesUntilTyped();
    ASSERT_EQ(g_TextIconCount, 2);
    EXPECT_EQ(g_TextIcons[0]->kind, 0);
    EXPECT_EQ(g_TextIcons[0]->x, 540);
    EXPECT_EQ(g_TextIcons[0]->y, 32);
    EXPECT_EQ(g_TextIcons[1]->kind, 2);
    EXPECT_EQ(g_TextIcons[1]->x, 576);
    EXPECT_STREQ(g_TextLines[1]->slots[0], "  ");
    EXPECT_STREQ(g_TextLines[1]->slots[2], "a");
    EXPECT_STREQ(g_TextLines[1]->slots[3], "  ");
    EXPECT_EQ(Pixel(kBackBuffer, 552, 44), kSlimeColor);
    EXPECT_EQ(Pixel(kBackBuffer, 588, 44), kEnemyTileColor);

    // Added to an empty queue, the page starts by itself.
    AddMessagePage(2, 3);
    Pass();
    PassesUntilTyped();
    EXPECT_EQ(g_TextIconCount, kWindowLineCount);
    EXPECT_EQ(g_TextLineCount, 3);
    for (int b = 0; b < 80; b += 2) EXPECT_STREQ(g_TextLines[2]->slots[b], "  ");
}

// Producers fill the first free entry and raise the start request only for an empty queue; beyond 30
// entries pages are dropped, and a negative page, which would read as a free entry, never enters.
TEST_F(MessageWindowTest, FullQueueDropsFurtherPages) {
    ResetMessageQueue();
    g_MessageStart = 0;
    AddMessagePage(-3, -1);
    EXPECT_EQ(g_MessageStart, 0);
    AddMessagePage(5, 2);
    EXPECT_EQ(g_MessageStart, 1);
    g_MessageStart = 0;
    for (int i = 0; i < 40; ++i) AddMessagePage(100 + i, -1);
    EXPECT_EQ(g_MessageStart, 0);
    const std::vector<int> pages = QueuedPages();
    ASSERT_EQ(pages.size(), static_cast<size_t>(kMessageQueueSize));
    EXPECT_EQ(pages.front(), 5);
    EXPECT_EQ(pages.back(), 128);
    EXPECT_EQ(g_MessageKind[0], 2);
    EXPECT_EQ(g_MessageKind[kMessageQueueSize - 1], -1);
}

// Pages outside the store (an exit cell's page 253, an unknown item kind) read as empty; a line longer
// than the window's slots ends at the last slot, and a page full to line 15 ends there.
TEST_F(MessageWindowTest, TypingStaysInsideTheStoreAndTheLine) {
    StartRun(OpenStage(), 1, 5);
    Settle();
    std::memset(g_TextData[0][5][1], 'b', 200);
    for (int line = 2; line < kTextPageLines; ++line) std::strcpy(g_TextData[0][5][line], "c");
    std::strcpy(g_TextData[0][6][0], "next");

    AddMessagePage(kCellExit, -1);
    AddMessagePage(1, 40);
    AddMessagePage(5, -1);
    Pass();
    EXPECT_LE(PassesUntilTyped(), 4);
    EXPECT_EQ(QueuedPages(), (std::vector<int>{1, 5}));
    Pass({kKeyZ});
    EXPECT_LE(PassesUntilTyped(), 4);
    Pass({kKeyZ});
    PassesUntilTyped();
    EXPECT_TRUE(QueuedPages().empty());
    EXPECT_EQ(g_TextLineCount, kTextPageLines);
    EXPECT_EQ(g_TextLines[kTextPageLines], nullptr);
    EXPECT_STREQ(g_TextLines[1]->slots[kMaxTextLineLength - 1], "b");
    EXPECT_STREQ(g_TextLines[1]->slots[kMaxTextLineLength], "");
    EXPECT_STREQ(g_TextLines[15]->slots[0], "c");
}

// Read before any fixture moves the working directory.
const std::string kDataDir = std::filesystem::absolute(RepoDataDir()).string();

struct Box {
    int x0, y0, x1, y1;  // x1 and y1 lie just outside
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

bool IsIconLetter(const std::string& letter) {
    for (const auto& icon : g_IconLetters)
        if (letter == icon) return true;
    return false;
}

bool LineHasIcon(const char* line) {
    for (size_t i = 0; line[i] != '\0';) {
        const size_t length = MbcsCharLength(line + i) == 2 ? 2 : 1;
        if (IsIconLetter(std::string(line + i, length))) return true;
        i += length;
    }
    return false;
}

// The pictures of the window's icons, with the glyphs and the pictures of the shipped data: the font
// decides where a line's ink lies.
class IconLayoutTest : public MessageWindowTest {
protected:
    IconLayoutTest() {
        ScopedWorkingDir inData(kDataDir);
        LoadResources();
        LoadTextFiles();
    }
    void SetUp() override {
        StartRun(OpenStage(), 1, 5);
        Settle();
    }

    // Types the page alone, from an empty window, and logs the frame that shows it whole.
    DrawLog ShowPage(int slot, int page) {
        ResetMessageQueue();
        const int kind = slot >= kItemTextSlot ? slot - kItemTextSlot : -1;
        if (kind < 0) g_Stage = slot;
        AddMessagePage(page, kind);
        Pass();
        PassesUntilTyped();
        DrawLog log;
        SetDrawLog(&log);
        Pass();
        SetDrawLog(nullptr);
        return log;
    }

    // Every icon sits in its two-space gap, which it fills, and leaves every glyph of the window alone.
    static void ExpectIconsClearOfGlyphs(const DrawLog& log) {
        std::set<int> iconPictures(std::begin(g_TileImage), std::end(g_TileImage));
        iconPictures.insert(g_PlayerImage[0]);
        std::vector<Box> icons;
        std::vector<std::pair<int, int>> ink;
        for (const DrawOp& op : log.ops) {
            if (op.kind == DrawOpKind::kCoverage) {
                for (int y = 0; y < op.height; ++y)
                    for (int x = 0; x < op.width; ++x)
                        if (op.coverage[static_cast<size_t>(y * op.width + x)] != 0)
                            ink.emplace_back(op.x1 + x, op.y1 + y);
                continue;
            }
            if (iconPictures.count(op.handle) == 0 || log.images.count(op.handle) == 0) continue;
            const LoggedImage& picture = log.images.at(op.handle);
            Box box{op.x1, op.y1, op.x2, op.y2};
            if (op.kind == DrawOpKind::kImage || op.kind == DrawOpKind::kPart)
                box = {op.x1, op.y1, op.x1 + picture.width, op.y1 + picture.height};
            if (op.kind == DrawOpKind::kRotated) {
                const double halfWidth = picture.width * op.scale / 2,
                             halfHeight = picture.height * op.scale / 2;
                box = {static_cast<int>(std::floor(op.x1 - halfWidth)),
                       static_cast<int>(std::floor(op.y1 - halfHeight)),
                       static_cast<int>(std::ceil(op.x1 + halfWidth)),
                       static_cast<int>(std::ceil(op.y1 + halfHeight))};
            }
            // Right of the field and above the mode signs: the window's 16 lines.
            if (box.x0 >= 520 && box.y0 < 8 + 24 * kTextPageLines) icons.push_back(box);
        }
        ASSERT_GT(g_TextIconCount, 0);
        ASSERT_EQ(icons.size(), static_cast<size_t>(g_TextIconCount));
        for (int i = 0; i < g_TextIconCount; ++i) {
            const TextIcon_c& icon = *g_TextIcons[i];
            EXPECT_EQ(icons[i].x0, icon.x) << icons[i];
            EXPECT_EQ(icons[i].y0, icon.y) << icons[i];
            EXPECT_EQ(icons[i].x1, icon.x + 24) << icons[i];
            EXPECT_EQ(icons[i].y1, icon.y + 24) << icons[i];
            for (const auto& [x, y] : ink)
                if (icons[i].Holds(x, y)) {
                    ADD_FAILURE() << "the icon at " << icons[i] << " covers a glyph's ink at (" << x << ", "
                                  << y << ")";
                    break;
                }
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(icons[i].Meets(icons[j])) << icons[i] << " on " << icons[j];
        }
    }
};

// Every page of the shipped texts that shows an icon.
TEST_F(IconLayoutTest, NoIconOfAShippedTextCoversALetter) {
    int pages = 0;
    std::vector<int> slots;
    for (int slot = 0; slot < 40; ++slot) slots.push_back(slot);
    for (int slot = kItemTextSlot; slot < kItemTextSlot + 10; ++slot) slots.push_back(slot);
    for (int slot : slots)
        for (int page = 1; page < kTextPageCount; ++page) {
            bool icons = false;
            for (int line = 1; line < kTextPageLines; ++line)
                icons = icons || LineHasIcon(TextLineAt(slot, page, line));
            if (!icons) continue;
            SCOPED_TRACE(testing::Message() << "slot " << slot << " page " << page);
            ++pages;
            ExpectIconsClearOfGlyphs(ShowPage(slot, page));
        }
    EXPECT_GE(pages, 60);
}

// Icons stacked in a column, side by side, between half-width letters, around the letters they used to
// hide, and filling whole lines down to the window's last line.
TEST_F(IconLayoutTest, StackedAndNeighbouringIconsCoverNoLetterNorEachOther) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const std::string fullLine = "ＡＡＡＡＡＡＡＡＡＡ";
    std::vector<std::string> lastLines(13, "あ");
    lastLines.push_back(fullLine);
    lastLines.push_back("ＫｶＫ開Ｋ");
    const Case cases[] = {
        {"a column", {"Ｋは四つ。", "Ｙは一つ。", "Ｙは扉の先へ", "Ｓがブロックに"}},
        {"side by side", {"ＳＳＷＷ", "ＥＥＨＨ", "ＲＲＢＢ"}},
        {"half-width neighbours", {"aＥb", "1Ｒ2Ａ3", "ＬxＰ"}},
        {"among the letters they hid", {"ブロック開運", "Ｂ開Ｌ運ＹＱ", "ブロック開運", "ＵブＫロＡ"}},
        {"whole lines", {fullLine, fullLine, fullLine}},
        {"the last lines", lastLines},
    };
    std::string text = "zero";
    for (const Case& c : cases) {
        text += " @";
        for (const std::string& line : c.lines) text += " " + line;
    }
    dir_.WriteFile("text/itemtext3.txt", text);
    LoadTextFiles();
    for (int page = 1; page <= static_cast<int>(std::size(cases)); ++page) {
        SCOPED_TRACE(cases[page - 1].name);
        ExpectIconsClearOfGlyphs(ShowPage(kItemTextSlot + 3, page));
    }
}

class TextFilesTest : public ::testing::Test {
protected:
    TempDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
};

// Over-long tokens are cut on a character boundary inside the line, the rest of the token is skipped;
// "@" starts the next page at line 1; a full page ends the file, and so do pages beyond the 32nd.
TEST_F(TextFilesTest, TokensLinesAndPagesStayInsideTheStore) {
    const std::string kana70 = [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += "あ";
        return s;
    }();
    std::string text = std::string(300, 'A') + " " + kana70 + "\n" + std::string(126, 'x') + "あ @";
    for (int line = 1; line <= 16; ++line) text += " l" + std::to_string(line);
    text += " @ after";
    dir_.WriteFile("text/text1.txt", text);
    std::string pages = "@";
    for (int page = 1; page < 40; ++page) pages += " p" + std::to_string(page) + " @";
    dir_.WriteFile("text/text2.txt", pages);
    LoadTextFiles();

    EXPECT_EQ(std::string(g_TextData[1][0][0]), std::string(kMaxTextLineLength, 'A'));
    EXPECT_EQ(std::string(g_TextData[1][0][1]), kana70.substr(0, 126));
    EXPECT_EQ(std::string(g_TextData[1][0][2]), std::string(126, 'x'));
    EXPECT_STREQ(g_TextData[1][0][3], "");
    EXPECT_STREQ(g_TextData[1][1][0], "");
    EXPECT_STREQ(g_TextData[1][1][1], "l1");
    EXPECT_STREQ(g_TextData[1][1][15], "l15");
    EXPECT_STREQ(g_TextData[1][2][1], "");

    EXPECT_STREQ(g_TextData[2][0][0], "");
    EXPECT_STREQ(g_TextData[2][1][1], "p1");
    EXPECT_STREQ(g_TextData[2][31][1], "p31");
    EXPECT_STREQ(g_TextData[3][0][1], "");
}

// A text file larger than any text is damage: said on stderr before any of it is read, its slot left
// empty. One of the largest size read is read as usual.
TEST_F(TextFilesTest, FilesLargerThanAnyTextAreSaidAndNotRead) {
    struct Case {
        const char* what;
        const char* file;
        int slot;
        size_t size;
        bool read;
    };
    const Case cases[] = {
        {"the largest read", "text/text3.txt", 3, kMostTextFileBytes, true},
        {"a byte larger", "text/text4.txt", 4, kMostTextFileBytes + 1, false},
        {"a stage text of 255 MiB", "text/text5.txt", 5, size_t{255} << 20, false},
        {"an item text of 255 MiB", "text/itemtext2.txt", kItemTextSlot + 2, size_t{255} << 20, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.WriteFile(c.file, "first");
        // Spaces, or zeros past the end, sparse: no disk space taken.
        if (c.read) {
            std::ofstream(path, std::ios::binary | std::ios::app) << std::string(c.size - 5, ' ');
        } else {
            std::filesystem::resize_file(path, c.size);
        }
    }
    testing::internal::CaptureStderr();
    LoadTextFiles();
    const std::string said = testing::internal::GetCapturedStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(g_TextData[c.slot][0][0], c.read ? "first" : "");
        const std::string line = std::string("miltafone: text file ") + c.file +
                                 " is not read: larger than the 256 KiB a text file can be\n";
        EXPECT_EQ(said.find(line) != std::string::npos, !c.read) << said;
    }
}

// Which file fills which slot; a missing file leaves its slot empty, also on a second reading.
TEST_F(TextFilesTest, FilesFillTheirSlotsAndMissingOnesLeaveThemEmpty) {
    dir_.WriteFile("text/text0.txt", "first");
    dir_.WriteFile("text/text39.txt", "last");
    dir_.WriteFile("text/text5.txt", "gone");
    dir_.WriteFile("text/itemtext7.txt", "item7");
    dir_.WriteFile("text/hidden9.txt", "h9");
    dir_.WriteFile("text/hidden10.txt", "h10");
    LoadTextFiles();
    EXPECT_STREQ(g_TextData[5][0][0], "gone");
    std::remove((dir_.path() + "/text/text5.txt").c_str());
    LoadTextFiles();

    EXPECT_STREQ(g_TextData[0][0][0], "first");
    EXPECT_STREQ(g_TextData[39][0][0], "last");
    for (int slot : {40, 41, 42, 43}) EXPECT_STREQ(g_TextData[slot][0][0], "first");
    EXPECT_STREQ(g_TextData[44][0][0], "");
    EXPECT_STREQ(g_TextData[5][0][0], "");
    EXPECT_STREQ(g_TextData[107][0][0], "item7");
    EXPECT_STREQ(g_TextData[108][0][0], "h9");
    EXPECT_STREQ(g_TextData[109][0][0], "h10");
    EXPECT_STREQ(TextLineAt(128, 0, 0), "");
    EXPECT_STREQ(TextLineAt(0, 32, 0), "");
}

}  // namespace
