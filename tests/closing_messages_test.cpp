// The closing messages of the last stage as a player reads them: the final trigger queues pages 2 to 8,
// the player presses Z whenever a page waits, and every page with text stands fully typed on screen
// until that Z; only then does the ending start.
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "objects/player.h"
#include "objects/rain.h"
#include "platform/input.h"
#include "scenes/message_window.h"
#include "scenes/play_flow_flags.h"
#include "scenes/text_files.h"
#include "stage/stage_grid.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kLastStage = 37;
constexpr int kTriggerTile = 151;
// Frames a player may take to read a finished page before pressing Z.
constexpr int kReadingFrames = 90;
constexpr int kZPressFrames = 6;

// Read before any fixture moves the working directory.
const std::string kDataDir = std::filesystem::absolute(RepoDataDir()).string();

// A page line as the window shows it: lock letters leave no mark, icon letters become two spaces.
std::string ShownLine(const char* line) {
    std::string shown;
    for (size_t i = 0; line[i] != '\0';) {
        const size_t length = (static_cast<unsigned char>(line[i]) >= 0x80 && line[i + 1] != '\0') ? 2 : 1;
        const std::string letter(line + i, length);
        i += length;
        if (letter == "Ｔ" || letter == "Ｇ") continue;
        bool icon = false;
        for (const auto& iconLetter : g_IconLetters) icon = icon || letter == iconLetter;
        shown += icon ? "  " : letter;
    }
    return shown;
}

std::string WindowLine(int line) {
    if (line >= g_TextLineCount || g_TextLines[line] == nullptr) return {};
    std::string text;
    for (const auto& slot : g_TextLines[line]->slots) text += slot;
    return text;
}

int PageLineCount(int slot, int page) {
    int lines = 0;
    while (lines + 1 < kTextPageLines && TextLineAt(slot, page, lines + 1)[0] != '\0') ++lines;
    return lines;
}

// The window holds every line of the page, fully typed, and is typing nothing.
bool PageFullyShown(int slot, int page) {
    const int lines = PageLineCount(slot, page);
    if (g_MessagePrinting != 0 || g_TextLineCount != lines + 1) return false;
    for (int line = 1; line <= lines; ++line)
        if (WindowLine(line) != ShownLine(TextLineAt(slot, page, line))) return false;
    return true;
}

class ClosingMessagesTest : public PlayFixture {
protected:
    // The last stage's grids and a text for it; the slime is put under the trigger.
    void StartUnderTheTrigger() {
        StageSketch sketch;
        {
            ScopedWorkingDir inData(kDataDir);
            LoadStageCsv(kLastStage);
        }
        std::memcpy(sketch.stage, g_StageMapOrg[kLastStage], sizeof sketch.stage);
        std::memcpy(sketch.enemy, g_EnemyMapOrg[kLastStage], sizeof sketch.enemy);
        StartRun(sketch, 1, 1, kLastStage, 7, 0);
        for (int i = 0; i < 60 && g_Player->entered == 0; ++i) Pass();
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 1; y < kFieldSize; ++y)
                if (g_StageMapOrg[kLastStage][0][ObjectLayer][x][y - 1] == kTriggerTile) PlaceSlime(x, y);
        Pass();
    }

    // Plays on as a player does: a waiting page is read for a while, then Z. Returns the pages that
    // stood fully typed on screen for the whole reading time, in order.
    std::vector<int> ReadTheClosingPages() {
        std::vector<int> read;
        int lastTyped = -1;
        for (int frame = 0; frame < 6000 && g_Scene == 3; ++frame) {
            if (g_MessagePrinting == 1) lastTyped = g_MessageQueue[0];
            const bool waiting = g_MessagePrinting == 0 && g_MessageQueue[0] != -1 && g_MessageStart == 0;
            if (!waiting) {
                Pass();
                continue;
            }
            bool held = lastTyped >= 0 && PageFullyShown(kLastStage, lastTyped);
            for (int i = 0; i < kReadingFrames && g_Scene == 3; ++i) {
                Pass();
                held = held && g_Scene == 3 && PageFullyShown(kLastStage, lastTyped);
            }
            if (held) read.push_back(lastTyped);
            Passes(kZPressFrames, {kKeyZ});
        }
        return read;
    }
};

TEST_F(ClosingMessagesTest, EveryClosingPageWithTextStaysFullyTypedUntilZThenTheEndingStarts) {
    {
        ScopedWorkingDir inData(kDataDir);
        LoadTextFile(kLastStage, "text/text37.txt");
    }
    std::vector<int> withText;
    for (int page = 2; page <= 8; ++page)
        if (PageLineCount(kLastStage, page) > 0) withText.push_back(page);
    ASSERT_FALSE(withText.empty());

    StartUnderTheTrigger();
    ASSERT_EQ(g_FinalTriggerFired, 1);
    EXPECT_EQ(ReadTheClosingPages(), withText);
    EXPECT_EQ(g_Scene, 11);
}

// Why page 7 must stay empty: when it holds text, page 8 reaches the head as soon as it is typed, and
// the next frames clear the window and start the ending without waiting for Z.
TEST_F(ClosingMessagesTest, AClosingPageSevenWithTextIsGoneAsSoonAsItIsTyped) {
    dir_.WriteFile("text/text37.txt", "t @ p2 @ p3 @ p4 @ p5 @ p6 @ p7 @ p8\r\n");
    LoadTextFile(kLastStage, "text/text37.txt");
    StartUnderTheTrigger();
    ASSERT_EQ(g_FinalTriggerFired, 1);
    EXPECT_EQ(ReadTheClosingPages(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(g_Scene, 11);
}

}  // namespace
