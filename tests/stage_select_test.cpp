// The stage select frame by frame: the cursor's walk along the open nodes, the list, Escape back to the
// title and the start of a run from the confirm panel.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/draw.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "scenes/fade.h"
#include "scenes/help_text.h"
#include "scenes/play_flow_flags.h"
#include "scenes/stage_list.h"
#include "scenes/stage_select.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr const char* kPlay1Music = "sound/kenkyuujo.mp3";
constexpr const char* kPlay2Music = "sound/jiguzagu.mp3";
constexpr const char* kSelectMusic = "sound/rocket13.mp3";

class StageSelectTest : public PlayFixture {
protected:
    StageSelectTest() {
        // The music files exist, so their plays and stops are recorded by file.
        for (const char* path : {kPlay1Music, kPlay2Music, kSelectMusic}) std::ofstream(path) << "ID3";
        g_BgmPlay1 = LoadSoundFile(kPlay1Music, 3);
        g_BgmPlay2 = LoadSoundFile(kPlay2Music, 3);
        g_BgmSelect = LoadSoundFile(kSelectMusic, 3);
        HeadlessClearSoundEvents();
        g_ListCursor = 0;
        g_ListFold = 0;
        g_GoChoice = 1;
        g_Scene = 10;
    }

    static void OpenArea(int area) { g_AreaRecords[area]->cleared = 1; }

    static SelectCursor& Cursor() { return *g_SelectCursor; }

    // Puts the cursor at rest on a node, as a walk there would leave it.
    static void PlaceCursor(int node) {
        Cursor().node = node;
        Cursor().x = g_SelectNodes[node]->x;
        Cursor().y = g_SelectNodes[node]->y;
        g_StageSelect->camOffsetX = g_StageSelect->nodeCamX[node];
        g_StageSelect->camOffsetY = g_StageSelect->nodeCamY[node];
    }

    // The list of the cursor's area opened with Z, then the confirm panel standing open on line.
    void ConfirmOn(int line) {
        Pass({kKeyZ});
        Pass();  // Z let go, so that the next Z is a press
        ASSERT_EQ(g_StageSelect->state, 1);
        ASSERT_GT(g_StageListCount, line);
        g_ListCursor = line;
        g_StageList[line]->panelY = 32;
        g_StageSelect->state = 2;
        g_StageSelect->panelPhase = 0;
    }

    // Passes until the scene changes (at most limit); the passes run.
    int PassesUntilSceneIsNot(int scene, int limit = 200) {
        int passes = 0;
        while (g_Scene == scene && passes < limit) {
            Pass();
            ++passes;
        }
        return passes;
    }

    static int MusicEvents(SoundEventKind kind, const char* path, int playType = 0) {
        int count = 0;
        for (const SoundEvent& event : HeadlessSoundEvents()) {
            if (event.kind == kind && event.path == path && (playType == 0 || event.playType == playType)) {
                ++count;
            }
        }
        return count;
    }

    // The volume last set on a music file, -1 when none was set.
    static int LastVolume(const char* path) {
        int volume = -1;
        for (const SoundEvent& event : HeadlessSoundEvents()) {
            if (event.kind == SoundEventKind::kVolume && event.path == path) volume = event.volume;
        }
        return volume;
    }
};

// A clear lowers the play music: every select frame sets both pieces back to their own volumes.
TEST_F(StageSelectTest, EveryFrameSetsThePlayMusicVolumesBack) {
    SetSoundHandleVolume(100, g_BgmPlay1);
    SetSoundHandleVolume(100, g_BgmPlay2);
    Pass();
    EXPECT_GE(LastVolume(kPlay1Music), 255);  // full volume, as the kit scale allows
    EXPECT_EQ(LastVolume(kPlay2Music), 192);
}

// Under the help that says the game saves by itself, the player is told while saving fails.
TEST_F(StageSelectTest, SaysUnderTheHelpWhileSavingFails) {
    const unsigned int told = PackColor(220, 0, 0);
    const auto noticePixels = [&] {
        int count = 0;
        for (unsigned int pixel : ScreenRegion(478, 130 + 20 * kHelpRowCount, 790, 152 + 20 * kHelpRowCount))
            count += pixel == told;
        return count;
    };
    Pass();
    EXPECT_EQ(noticePixels(), 0);
    g_SaveFailed = 1;
    Pass();
    EXPECT_GT(noticePixels(), 0);
    g_SaveFailed = 0;
    Pass();
    EXPECT_EQ(noticePixels(), 0);
}

// While saving is off (a test play) no page of the help promises a save or a kept record: the keys'
// page, area mode's and challenge mode's say that nothing is kept; with saving on they say as before.
TEST_F(StageSelectTest, TheHelpPromisesNoSaveOrRecordWhileSavingIsOff) {
    const auto page = [](int index) {
        std::string text;
        for (int row = 0; row < kHelpRowCount; ++row) text += HelpRowText(index, row);
        return text;
    };
    const int saving = g_SaveEnabled;
    std::vector<std::string> areaPages;
    for (int area = 3; area < kHelpPageCount; ++area) areaPages.push_back(page(area));
    for (const int enabled : {1, 0}) {
        SCOPED_TRACE(enabled);
        g_SaveEnabled = enabled;
        const bool on = enabled == 1;
        EXPECT_EQ(page(0).find("オートセ―ブです") != std::string::npos, on);
        EXPECT_EQ(page(0).find("セーブされません") != std::string::npos, !on);
        for (const int mode : {1, 2}) {
            EXPECT_EQ(page(mode).find("記録される") != std::string::npos, on) << mode;
            EXPECT_EQ(page(mode).find("記録に残りません") != std::string::npos, !on) << mode;
        }
        for (int area = 3; area < kHelpPageCount; ++area) EXPECT_EQ(page(area), areaPages[area - 3]) << area;
    }
    g_SaveEnabled = saving;
}

TEST_F(StageSelectTest, OnlyNodeZeroIsOpenWithoutASaveFileAndNoKeyMovesTheCursor) {
    for (int i = 1; i < g_SelectNodeCount; ++i) EXPECT_EQ(g_SelectNodes[i]->visible, 0) << i;
    for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) {
        Passes(5, {key});
        EXPECT_EQ(Cursor().motion, 0);
        EXPECT_EQ(Cursor().node, 0);
    }
    EXPECT_EQ(g_StageSelect->viewX, 975 - 400);
    EXPECT_EQ(g_StageSelect->viewY, 419 - 300);
}

TEST_F(StageSelectTest, HeldLeftWalksAlongTheOpenChainAndStopsWhereTheForwardKeyChanges) {
    OpenArea(0);
    OpenArea(1);
    Pass();  // the first frame after the clears shows the nodes
    ASSERT_EQ(g_SelectNodes[1]->visible, 1);
    ASSERT_EQ(g_SelectNodes[2]->visible, 1);
    ASSERT_EQ(g_SelectNodes[3]->visible, 0);

    Pass({kKeyLeft});
    EXPECT_EQ(Cursor().motion, 1);
    EXPECT_EQ(Cursor().row, 2);
    EXPECT_DOUBLE_EQ(Cursor().x, 975.0 - (975 - 749) / 100.0);
    Passes(98, {kKeyLeft});
    EXPECT_EQ(Cursor().node, 0);
    Pass({kKeyLeft});
    EXPECT_EQ(Cursor().node, 1);
    EXPECT_EQ(Cursor().motion, 0);
    EXPECT_EQ(Cursor().x, 749.0);
    EXPECT_EQ(Cursor().y, 537.0);
    EXPECT_EQ(g_SelectArea, 1);

    // Node 1 also goes on with Left, to node 2, whose camera stands 240 to the left.
    Passes(100, {kKeyLeft});
    EXPECT_EQ(Cursor().node, 2);
    EXPECT_EQ(g_StageSelect->camOffsetX, 240.0);
    Passes(150, {kKeyLeft});
    EXPECT_EQ(Cursor().node, 2);
    EXPECT_EQ(Cursor().motion, 0);
    Pass();
    EXPECT_EQ(g_StageSelect->viewX, 341 - 400 + 240);

    // Back along node 2's back key, Right.
    Passes(100, {kKeyRight});
    EXPECT_EQ(Cursor().node, 1);
    EXPECT_EQ(Cursor().row, 0);
}

TEST_F(StageSelectTest, TheCursorStandsStillWhileTheMainFadeRuns) {
    OpenArea(0);
    Pass();
    g_FadeState = 2;
    g_FadeAlpha = 200;
    Pass({kKeyLeft});
    EXPECT_EQ(Cursor().motion, 0);
    for (int i = 0; i < 100 && g_FadeState != 0; ++i) Pass();
    Pass({kKeyLeft});
    EXPECT_EQ(Cursor().motion, 1);
}

TEST_F(StageSelectTest, ZOpensTheListOfTheOpenStagesBoundedByTheArea) {
    struct Case {
        int stagesOpen;
        int lines;
    };
    // Area 2 holds 5 stages; the last two values come only from a damaged save file.
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{5, 6}, Case{60, 6}, Case{-4, 1}}) {
        SCOPED_TRACE(c.stagesOpen);
        g_AreaRecords[2]->stagesOpen = c.stagesOpen;
        PlaceCursor(2);
        const int confirms = SoundPlays(2);
        Pass({kKeyZ});
        EXPECT_EQ(g_StageSelect->state, 1);
        EXPECT_EQ(g_StageListCount, c.lines);
        EXPECT_EQ(SoundPlays(2), confirms + 1);
        // X closes it once line 0 stands still.
        Passes(8);
        Pass({kKeyX});
        EXPECT_EQ(g_StageSelect->state, 0);
        EXPECT_EQ(g_StageListCount, 0);
    }
}

TEST_F(StageSelectTest, KeysOnTheMapAreIgnoredWhileTheFadeRuns) {
    g_FadeState = 2;
    g_FadeAlpha = 254;
    Pass({kKeyZ});
    Pass({kKeyEscape});
    EXPECT_EQ(g_StageSelect->state, 0);
    EXPECT_EQ(g_StageListCount, 0);
    EXPECT_EQ(SoundPlays(17), 0);
    EXPECT_EQ(g_Scene, 10);
}

TEST_F(StageSelectTest, EscapeAndZTogetherOnlyFadeBackToTheTitle) {
    Pass({kKeyEscape, kKeyZ});
    EXPECT_EQ(g_FadeState, 1);
    EXPECT_EQ(g_StageSelect->state, 0);
    EXPECT_EQ(SoundPlays(17), 1);
    EXPECT_EQ(SoundPlays(2), 0);

    PassesUntilSceneIsNot(10);
    EXPECT_EQ(g_Scene, 0);
    EXPECT_EQ(MusicEvents(SoundEventKind::kStop, kSelectMusic), 1);
    // The fade lightens over the title from just under black.
    EXPECT_EQ(g_FadeState, 2);
    EXPECT_LE(g_FadeAlpha, 255);
}

TEST_F(StageSelectTest, NogoClosesThePanelAndKeysWaitForItToOpen) {
    ConfirmOn(0);
    g_StageSelect->panelPhase = 1;  // still opening
    Pass({kKeyRight});
    EXPECT_EQ(g_GoChoice, 1);
    g_StageSelect->panelPhase = 0;
    Pass();
    Pass({kKeyRight});
    EXPECT_EQ(g_GoChoice, 0);
    Pass({kKeyZ, kKeyRight});  // Right held on is no press: Z takes nogo
    EXPECT_EQ(g_StageSelect->panelPhase, 2);
    EXPECT_EQ(g_FadeState, 0);
    EXPECT_EQ(g_Scene, 10);
}

TEST_F(StageSelectTest, KeysInTheConfirmPanelAreIgnoredWhileTheFadeRuns) {
    ConfirmOn(0);
    g_FadeState = 2;
    g_FadeAlpha = 200;
    Pass({kKeyX});
    Pass({kKeyLeft});
    EXPECT_EQ(g_StageSelect->panelPhase, 0);
    EXPECT_EQ(g_GoChoice, 1);
}

struct RunCase {
    const char* name;
    int area;
    int line;
    bool resume;
    int stage;
    int areaStage;
    int playMode;
    int lives;
    int playTime;
    const char* music;  // nullptr: none
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class StageSelectRunTest : public StageSelectTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(StageSelectRunTest, GoFadesToBlackAndStartsTheRun) {
    const RunCase& c = GetParam();
    for (int a = 0; a < kAreaCount; ++a) OpenArea(a);
    g_AreaRecords[c.area]->stagesOpen = g_AreaRecords[c.area]->stageCount;
    g_AreaRecords[c.area]->runSlimes = 30;
    g_StageRecords[c.area * 8 + 1]->challengeSlimes = 7;
    ResumeRecord& resume = g_ResumeRecords[c.area];
    resume = ResumeRecord{};
    if (c.resume) resume = ResumeRecord{c.stage, c.area, c.areaStage, 12, 12, 5000, 1};
    Pass();
    PlaceCursor(c.area);
    ConfirmOn(c.line);

    Pass({kKeyZ});
    EXPECT_EQ(g_FadeState, 1);
    EXPECT_EQ(SoundPlays(2), 2);  // the list opening and go
    Pass({kKeyX});                // no key is taken once go is chosen
    EXPECT_EQ(g_StageSelect->panelPhase, 0);

    PassesUntilSceneIsNot(10);
    ASSERT_EQ(g_Scene, 3);
    EXPECT_EQ(g_RunStartRequest, 1);
    EXPECT_EQ(g_Area, c.area);
    EXPECT_EQ(g_Stage, c.stage);
    EXPECT_EQ(g_AreaStage, c.areaStage);
    EXPECT_EQ(g_PlayMode, c.playMode);
    EXPECT_EQ(g_Lives, c.lives);
    EXPECT_EQ(g_EntryLives, c.lives);
    EXPECT_EQ(g_PlayTime, c.playTime);
    if (c.line == 0) {
        EXPECT_EQ(resume.lives, c.resume ? 12 : 30);
        EXPECT_EQ(resume.valid, c.resume ? 1 : 0);
    }
    EXPECT_EQ(MusicEvents(SoundEventKind::kStop, kSelectMusic), 1);
    for (const char* music : {kPlay1Music, kPlay2Music}) {
        const bool expected = c.music != nullptr && std::string(c.music) == music;
        EXPECT_EQ(MusicEvents(SoundEventKind::kPlay, music, kPlayLoop), expected ? 1 : 0) << music;
    }
    // The main fade goes on over play: it has only just turned back.
    EXPECT_NE(g_FadeState, 0);

    // Back on the select, the list is closed with the area line and go preselected.
    EXPECT_EQ(g_StageListCount, 0);
    EXPECT_EQ(g_StageSelect->state, 0);
    EXPECT_EQ(g_StageSelect->panelPhase, 1);
    EXPECT_EQ(g_ListCursor, 0);
    EXPECT_EQ(g_GoChoice, 1);
    EXPECT_EQ(g_ListFold, 0);
    EXPECT_EQ(g_SelectArea, c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StageSelectRunTest,
    ::testing::Values(RunCase{"NewAreaRun", 2, 0, false, 10, 0, 0, 30, 0, kPlay1Music},
                      RunCase{"ResumedAreaRun", 4, 0, true, 22, 3, 0, 12, 5000, kPlay2Music},
                      RunCase{"ChallengeRun", 1, 2, false, 7, 1, 1, 7, 0, kPlay1Music},
                      RunCase{"FinalAreaRunHasNoMusic", 7, 0, false, 37, 0, 0, 30, 0, nullptr}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
