// The title, the clear screen, the pause and game-over menus and the next-stage scroll, frame by frame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "objects/player.h"
#include "platform/draw_log.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "scenes/fade.h"
#include "scenes/game_ctrl.h"
#include "scenes/stage_clear.h"
#include "scenes/stage_scroll.h"
#include "scenes/sub_menu.h"
#include "scenes/title.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kCursorSound = 19;
constexpr int kConfirmSound = 2;
constexpr int kClearSound = 16;
constexpr int kMenuOpenPasses = 50;
constexpr int kMenuClosePasses = 41;

struct Music {
    const char* path;
    int* handle;
};
const Music kMusic[] = {{"sound/rocket13.mp3", &g_BgmSelect},
                        {"sound/kenkyuujo.mp3", &g_BgmPlay1},
                        {"sound/jiguzagu.mp3", &g_BgmPlay2},
                        {"sound/yasagm.mp3", &g_BgmTitle}};

class ScenesTest : public PlayFixture {
protected:
    ScenesTest() {
        // Music files exist, so their plays and stops are recorded.
        for (const Music& music : kMusic) {
            std::ofstream(music.path, std::ios::binary) << "ID3";
            *music.handle = LoadSoundFile(music.path, 3);
        }
        g_TitleCursor = 0;
        g_TitleBlink = 0;
        g_QuitRequest = 0;
        HeadlessClearSoundEvents();
    }

    static int MusicEvents(const char* path, SoundEventKind kind, int playType = kPlayLoop) {
        int count = 0;
        for (const SoundEvent& event : HeadlessSoundEvents()) {
            if (event.kind == kind && event.path == path &&
                (kind != SoundEventKind::kPlay || event.playType == playType))
                ++count;
        }
        return count;
    }

    // The volumes set on a music handle, in order.
    static std::vector<int> MusicVolumes(const char* path) {
        std::vector<int> volumes;
        for (const SoundEvent& event : HeadlessSoundEvents()) {
            if (event.kind == SoundEventKind::kVolume && event.path == path) volumes.push_back(event.volume);
        }
        return volumes;
    }

    // Fresh presses, one pass each (a release in between keeps every counter at 1).
    void Press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Pass({key});
            Pass();
        }
    }

    // Walks the slime right from its entry column onto the exit at (8, 0).
    void WalkOntoTheExit() {
        Settle();
        for (int i = 0; i < 40 && g_Scene == 3; ++i) Pass({kKeyRight});
    }

    void OpenPauseMenu() {
        Pass({kKeyEscape});
        ASSERT_EQ(g_Scene, 7);
        Passes(kMenuOpenPasses);
        ASSERT_EQ(g_PauseMenu->frame, 50);
    }

    void MoveMenuTo(const SubMenu_c* menu, int item) {
        for (int i = 0; i < 3 && menu->cursor != item; ++i) Press(kKeyDown);
    }

    // Pixels of one colour in a rectangle of the back buffer.
    static int PixelsOf(unsigned int colour, int x1, int y1, int x2, int y2) {
        int count = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) count += Pixel(kBackBuffer, x, y) == colour;
        }
        return count;
    }
    static int WhitePixels(int x1, int y1, int x2, int y2) { return PixelsOf(0xFFFFFFFFu, x1, y1, x2, y2); }

    // The menu's item rows 0..2 in which the highlight colour shows.
    static std::vector<int> LitRows() {
        std::vector<int> rows;
        for (int i = 0; i < 3; ++i) {
            if (PixelsOf(PackColor(250, 250, 250), 78, 160 + 100 * i, 440, 215 + 100 * i) > 0)
                rows.push_back(i);
        }
        return rows;
    }
};

TEST_F(ScenesTest, TitleCursorTogglesAtThePressAndEveryTwentyFramesOfAHold) {
    ASSERT_EQ(g_Scene, 0);
    Pass({kKeyDown});
    EXPECT_EQ(g_TitleCursor, 1);
    EXPECT_EQ(g_TitleBlink, -1);  // restarted, then counted down
    Pass({kKeyDown});
    EXPECT_EQ(g_TitleBlink, 83);
    Passes(18, {kKeyDown});
    EXPECT_EQ(g_TitleCursor, 1);
    Pass({kKeyDown});  // held 21 frames
    EXPECT_EQ(g_TitleCursor, 0);
    Passes(20, {kKeyDown});
    EXPECT_EQ(g_TitleCursor, 1);
    EXPECT_EQ(SoundPlays(kCursorSound), 3);
    Pass();
    Pass({kKeyDown, kKeyUp});  // at most one toggle a frame
    EXPECT_EQ(g_TitleCursor, 0);
    EXPECT_EQ(SoundPlays(kCursorSound), 4);
}

// The selected item runs its strip backwards from cell 27, three frames a cell and four for cell 0,
// from the frame the cursor lands on it; cell 28 never shows.
TEST_F(ScenesTest, TitleAnimatesTheSelectedItemCellByCell) {
    struct Item {
        int (&strip)[29];
        int x, y;         // a point inside the drawn cell
        int downPresses;  // to bring the cursor onto the item
    };
    const Item items[] = {{g_TitleStartAnim, 405, 320, 0}, {g_TitleEndAnim, 405, 463, 1}};
    std::vector<int> expected = {0};  // the counter restarts at -1
    for (int cell = 27; cell >= 1; --cell) expected.insert(expected.end(), 3, cell);
    expected.insert(expected.end(), {0, 0, 0, 0, 27});
    for (const Item& item : items) {
        g_TitleCursor = 0;
        g_TitleBlink = 0;
        for (int i = 0; i < 29; ++i) item.strip[i] = SolidImage(310, 90, 0xFF000000u | (0x100 * i + 0x40));
        std::vector<int> drawn;
        for (size_t f = 0; f < expected.size(); ++f) {
            if (f == 0 && item.downPresses == 1) {
                Pass({kKeyDown});
            } else {
                Pass();
            }
            const unsigned int colour = Pixel(kBackBuffer, item.x, item.y);
            drawn.push_back(static_cast<int>((colour & 0xFFFFFFu) - 0x40) / 0x100);
        }
        EXPECT_EQ(drawn, expected) << "cursor " << item.downPresses;
    }
}

TEST_F(ScenesTest, TitleStartsOnTheSecondZFrameAndFadesIntoTheSelect) {
    Press(kKeyZ);  // a one-frame tap starts nothing
    EXPECT_EQ(g_FadeState, 0);
    EXPECT_EQ(SoundPlays(kConfirmSound), 0);
    Pass({kKeyZ});
    EXPECT_EQ(g_FadeState, 0);
    Pass({kKeyZ});
    EXPECT_EQ(g_FadeState, 1);
    EXPECT_EQ(SoundPlays(kConfirmSound), 1);

    int passes = 0;
    int alphaBefore = 0;
    while (g_Scene == 0 && passes < 200) {
        alphaBefore = g_FadeAlpha;
        Pass({kKeyDown});  // no input while the fade runs
        ++passes;
        if (g_Scene == 0) {
            EXPECT_LE(g_FadeAlpha, 256);
        }
    }
    ASSERT_EQ(g_Scene, 10);
    EXPECT_GT(alphaBefore, 255);
    EXPECT_EQ(g_FadeState, 2);
    EXPECT_EQ(g_TitleCursor, 0);
    EXPECT_EQ(SoundPlays(kCursorSound), 0);
    EXPECT_EQ(MusicEvents("sound/yasagm.mp3", SoundEventKind::kStop), 1);
    EXPECT_EQ(MusicEvents("sound/rocket13.mp3", SoundEventKind::kPlay), 1);
}

TEST(TitleEndTest, EndItemTappedOnceEndsTheMainLoop) {
    TempDir data;
    HeadlessGame game(data.path());
    ASSERT_EQ(game.RunThroughLoading(), kLoadingPasses + 1);
    ASSERT_EQ(g_Scene, 0);
    HeadlessSetKey(kKeyDown, true);
    ASSERT_TRUE(game.RunPass());
    HeadlessReleaseAllKeys();
    ASSERT_TRUE(game.RunPass());
    HeadlessSetKey(kKeyZ, true);
    EXPECT_FALSE(game.RunPass());
    EXPECT_EQ(g_QuitRequest, 1);
    EXPECT_EQ(IsLibraryRunning(), 0);
    EXPECT_EQ(game.RunPasses(5), 0);
}

TEST_F(ScenesTest, ClearScreenTypesWholeCharactersThenBlinksItsWayBack) {
    StartRun(OpenStage({"........E"}), 1, 3, 4, 0, 4);
    WalkOntoTheExit();
    ASSERT_EQ(g_Scene, 5);
    ASSERT_EQ(g_StageClear->frame, 0);
    // The fanfare plays once over the play music, which is turned down for it.
    EXPECT_EQ(SoundPlays(kClearSound), 1);
    EXPECT_EQ(MusicVolumes("sound/kenkyuujo.mp3"), std::vector<int>{128});
    EXPECT_EQ(MusicVolumes("sound/jiguzagu.mp3"), std::vector<int>{96});
    // The clear screen calls no fade: one running stands still and stays off the screen.
    g_FadeState = 1;
    g_FadeAlpha = 64;
    g_FadeCount = 3;

    // The text after the update that found frame f.
    struct Typed {
        int frame;
        const char* text;
    };
    const Typed kTyped[] = {{19, ""},
                            {20, "ス"},
                            {30, "ス"},  // three bytes cut: the half character stays hidden
                            {40, "ステ"},
                            {149, "ステージクリア"},
                            {150, "ステージクリア!"},
                            {160, "ステージクリア!!"},
                            {230, "ステージクリア!!"}};
    // Shown for frames 161..179, hidden 180..209, shown from 210.
    const int kShown[] = {161, 179, 210};
    const int kHidden[] = {160, 180, 209};
    int typed = 0;
    while (g_StageClear->frame < 231) {
        const int frame = g_StageClear->frame;
        // Z before the whole message stands is ignored.
        if (frame == 100) {
            Pass({kKeyZ});
            EXPECT_EQ(g_Scene, 5);
        } else {
            Pass();
        }
        if (typed < 8 && kTyped[typed].frame == frame) {
            EXPECT_STREQ(g_ClearText, kTyped[typed].text) << "frame " << frame;
            ++typed;
        }
        const int drawn = g_StageClear->frame;
        const int menuWhite = WhitePixels(200, 400, 600, 490);
        for (int shown : kShown) {
            if (drawn == shown) {
                EXPECT_GT(menuWhite, 0) << drawn;
            }
        }
        for (int hidden : kHidden) {
            if (drawn == hidden) {
                EXPECT_EQ(menuWhite, 0) << drawn;
            }
        }
    }
    EXPECT_EQ(typed, 8);
    EXPECT_EQ(g_FadeAlpha, 64);
    EXPECT_EQ(g_FadeCount, 3);
    g_FadeState = g_FadeAlpha = 0;

    Pass({kKeyZ});
    EXPECT_EQ(g_Scene, 10);
    EXPECT_EQ(g_Stage, 0);
    EXPECT_EQ(g_StageClear->frame, 0);
    EXPECT_STREQ(g_ClearText, "");
    EXPECT_EQ(MusicEvents("sound/kenkyuujo.mp3", SoundEventKind::kStop), 1);
    EXPECT_EQ(MusicEvents("sound/rocket13.mp3", SoundEventKind::kPlay), 1);
}

// A clear that could not be saved says so on the clear screen; the next clear that saves takes it away.
TEST_F(ScenesTest, ClearScreenSaysWhenTheClearCouldNotBeSaved) {
    // A folder in the save's place cannot be replaced.
    const std::string blocker = dir_.path() + "/" + kSaveFileName;
    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "saved");
        std::filesystem::remove(blocker);
        if (blocked) std::filesystem::create_directory(blocker);
        StartRun(OpenStage({"........E"}), 1, 3, 4, 0, 4);
        WalkOntoTheExit();
        ASSERT_EQ(g_Scene, 5);
        Pass();
        EXPECT_EQ(g_SaveFailed, blocked ? 1 : 0);
        EXPECT_EQ(PixelsOf(PackColor(255, 96, 96), 100, 220, 700, 270) > 0, blocked);
    }
}

// The glyphs a frame drew: where each stands and its coverage.
struct Glyph {
    int x, y, width, height;
    std::vector<uint8_t> coverage;
    bool operator==(const Glyph&) const = default;
};

std::vector<Glyph> GlyphsOf(const DrawLog& log) {
    std::vector<Glyph> glyphs;
    for (const DrawOp& op : log.ops)
        if (op.kind == DrawOpKind::kCoverage)
            glyphs.push_back({op.x1, op.y1, op.width, op.height, op.coverage});
    return glyphs;
}

// The clear screen is the captured screen, dimmed, the typed message and the blinking prompt, each
// where the game has always put them, and nothing more: no band behind a line, none left while the
// prompt blinks off.
TEST_F(ScenesTest, ClearScreenDrawsTheDimmedCaptureTheMessageAndThePromptAndNothingElse) {
    StartRun(OpenStage({"........E"}), 1, 3, 4, 0, 4);
    WalkOntoTheExit();
    ASSERT_EQ(g_Scene, 5);
    const unsigned int white = PackColor(255, 255, 255);
    for (const bool promptShown : {true, false}) {
        SCOPED_TRACE(promptShown ? "prompt shown" : "prompt hidden");
        while (g_StageClear->frame < (promptShown ? 209 : 239)) Pass();
        DrawLog frame;
        SetDrawLog(&frame);
        Pass();  // draws frame 210 (shown) or 240 (hidden)
        SetDrawLog(nullptr);

        DrawLog expected;
        SetDrawLog(&expected);
        DrawTextWithFont(100, 100, "ステージクリア!!", white, g_Font80, 0, 0);
        if (promptShown) DrawTextWithFont(200, 400, "メニューへ", white, g_Font80, 0, 0);
        SetDrawLog(nullptr);
        ASSERT_EQ(GlyphsOf(expected).size(), promptShown ? 9u + 5u : 9u);
        EXPECT_TRUE(GlyphsOf(frame) == GlyphsOf(expected));

        std::vector<DrawOp> shapes;  // everything but the letters and the clearing of the frame
        for (const DrawOp& op : frame.ops)
            if (op.kind != DrawOpKind::kCoverage && op.kind != DrawOpKind::kClear) shapes.push_back(op);
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(shapes[0].kind, DrawOpKind::kImage);
        EXPECT_EQ(shapes[0].handle, g_StageClear->capture);
        EXPECT_EQ(shapes[0].x1, 0);
        EXPECT_EQ(shapes[0].y1, 0);
        EXPECT_EQ(shapes[1].kind, DrawOpKind::kRect);
        EXPECT_EQ(shapes[1].x1, 0);
        EXPECT_EQ(shapes[1].y1, 0);
        EXPECT_EQ(shapes[1].x2, 800);
        EXPECT_EQ(shapes[1].y2, 600);
        EXPECT_EQ(shapes[1].mode, kBlendAlpha);
        EXPECT_EQ(shapes[1].strength, 100);
        EXPECT_EQ(shapes[1].color & 0xFFFFFFu, 0u);
    }
}

TEST_F(ScenesTest, PauseMenuIgnoresKeysWhileOpeningThenRepeatsWrapsAndResumes) {
    StartRun(OpenStage(), 1, 3);
    Settle();
    PlaceSlime(3, 5);
    const Player* slime = g_Player;
    Pass({kKeyEscape});
    ASSERT_EQ(g_Scene, 7);
    const int playTime = g_PlayTime;
    for (int i = 0; i < kMenuOpenPasses / 2; ++i) {
        Pass({kKeyDown});
        Pass({kKeyZ});
    }
    ASSERT_EQ(g_PauseMenu->frame, 50);
    EXPECT_EQ(g_PauseMenu->cursor, 0);
    EXPECT_EQ(g_Scene, 7);
    Pass();

    // A step at the press, then at 40, 50, ... frames held.
    Pass({kKeyDown});
    EXPECT_EQ(g_PauseMenu->cursor, 1);
    Passes(38, {kKeyDown});
    EXPECT_EQ(g_PauseMenu->cursor, 1);
    Pass({kKeyDown});
    EXPECT_EQ(g_PauseMenu->cursor, 2);
    Passes(10, {kKeyDown});
    EXPECT_EQ(g_PauseMenu->cursor, 0);  // wrapped past the last item
    Pass();
    Press(kKeyUp);
    EXPECT_EQ(g_PauseMenu->cursor, 2);
    Press(kKeyUp, 2);
    EXPECT_EQ(g_PauseMenu->cursor, 0);
    Pass({kKeyEscape});  // no other key acts here
    Pass({kKeyX});
    EXPECT_EQ(g_Scene, 7);

    Pass({kKeyZ});
    EXPECT_EQ(g_PauseMenu->closing, 1);
    Passes(kMenuClosePasses - 1);
    EXPECT_EQ(g_Scene, 7);
    Pass();
    EXPECT_EQ(g_Scene, 3);
    EXPECT_EQ(g_PauseMenu->closing, 0);
    // Play goes on where it was paused.
    EXPECT_EQ(g_Player, slime);
    EXPECT_EQ(g_Player->tileX, 3);
    EXPECT_EQ(g_Lives, 3);
    EXPECT_EQ(g_PlayTime, playTime);  // the menus do not count play time
}

TEST_F(ScenesTest, PauseRetryRestartsWithTheEntrySlimesAndTime) {
    struct RetryCase {
        int playMode;
        int entryLives;
        int challengeSlimes;
        int resumeTime;  // area mode: the resume record's time, -1 none
        int lives;
        int playTime;
    };
    const RetryCase kCases[] = {{1, 3, 4, -1, 4, 0},
                                {0, 20, 15, 500, 20, 500},
                                {0, 3, 15, 700, 15, 700},
                                {0, 3, 2, -1, 3, -1}};  // no resume point: the time stays
    for (const RetryCase& c : kCases) {
        SCOPED_TRACE(c.playMode * 1000 + c.entryLives);
        StageRecord* record = FindStageRecord(0, 2);
        record->challengeSlimes = c.challengeSlimes;
        record->itemPicked = 1;
        g_ResumeRecords[0].valid = c.resumeTime >= 0 ? 1 : 0;
        g_ResumeRecords[0].playTime = c.resumeTime;
        StartRun(OpenStage(), c.playMode, 1, 2, 0, 2);
        g_EntryLives = c.entryLives;
        Settle();
        PlaceSlime(3, 5);
        OpenPauseMenu();
        MoveMenuTo(g_PauseMenu, 1);
        ASSERT_EQ(g_PauseMenu->cursor, 1);

        // Not while the screen fade runs.
        g_FadeState = 1;
        Pass({kKeyZ});
        EXPECT_EQ(g_PauseMenu->closing, 0);
        g_FadeState = g_FadeAlpha = g_FadeCount = 0;
        Pass();

        const int timeBefore = g_PlayTime;
        Pass({kKeyZ});
        EXPECT_EQ(g_PauseMenu->closing, 1);
        EXPECT_EQ(g_Player->tileX, 7);  // restarted at once, behind the closing panel
        EXPECT_EQ(g_Lives, c.lives);
        EXPECT_EQ(g_PlayTime, c.playTime >= 0 ? c.playTime : timeBefore);
        EXPECT_EQ(record->itemPicked, 0);
        Passes(kMenuClosePasses);
        EXPECT_EQ(g_Scene, 3);
        EXPECT_EQ(g_PauseMenu->cursor, 1);  // kept for the next opening
    }
}

// The retry starts the play music of the run's area again: the first piece in areas 0 to 3, the
// second in 4 to 6, none in the last area.
TEST_F(ScenesTest, PauseRetryStartsTheMusicOfTheArea) {
    struct MusicCase {
        int area;
        const char* music;  // nullptr: none
    };
    for (const MusicCase& c :
         {MusicCase{0, "sound/kenkyuujo.mp3"}, MusicCase{3, "sound/kenkyuujo.mp3"},
          MusicCase{4, "sound/jiguzagu.mp3"}, MusicCase{6, "sound/jiguzagu.mp3"}, MusicCase{7, nullptr}}) {
        SCOPED_TRACE(c.area);
        StartRun(OpenStage(), 1, 3, 0, c.area, 0);
        Settle();
        OpenPauseMenu();
        MoveMenuTo(g_PauseMenu, 1);
        HeadlessClearSoundEvents();
        Pass({kKeyZ});
        ASSERT_EQ(g_PauseMenu->closing, 1);
        for (const char* music : {"sound/kenkyuujo.mp3", "sound/jiguzagu.mp3"}) {
            const bool expected = c.music != nullptr && std::string(c.music) == music;
            EXPECT_EQ(MusicEvents(music, SoundEventKind::kPlay), expected ? 1 : 0) << music;
            EXPECT_EQ(MusicEvents(music, SoundEventKind::kStop), 1) << music;
        }
        Passes(kMenuClosePasses);
    }
}

TEST_F(ScenesTest, PauseLeaveWaitsForTheMenuFadeThenSavesAndResets) {
    StartRun(OpenStage(), 0, 5, 3, 0, 3);
    Settle();
    OpenPauseMenu();
    g_PlayTime = 321;
    MoveMenuTo(g_PauseMenu, 2);
    Pass({kKeyZ});
    EXPECT_EQ(g_MenuFadeState, 1);
    EXPECT_EQ(SoundPlays(kConfirmSound), 1);
    ASSERT_FALSE(std::filesystem::exists(kSaveFileName));

    int alphaBefore = 0;
    for (int i = 0; i < 100 && g_Scene == 7; ++i) {
        EXPECT_EQ(g_PauseMenu->frame, 50);  // the panel stays open
        EXPECT_EQ(g_PauseMenu->closing, 0);
        alphaBefore = g_MenuFadeAlpha;
        Pass();
    }
    ASSERT_EQ(g_Scene, 10);
    EXPECT_GT(alphaBefore, 255);
    EXPECT_EQ(g_PauseMenu->cursor, 0);
    EXPECT_EQ(g_PauseMenu->frame, 0);
    EXPECT_EQ(g_Stage, 0);
    EXPECT_EQ(g_ResumeRecords[0].valid, 1);
    EXPECT_EQ(g_ResumeRecords[0].stage, 3);
    EXPECT_EQ(g_ResumeRecords[0].playTime, 321);
    EXPECT_TRUE(std::filesystem::exists(kSaveFileName));
    EXPECT_EQ(MusicEvents("sound/kenkyuujo.mp3", SoundEventKind::kStop), 1);
    EXPECT_EQ(MusicEvents("sound/rocket13.mp3", SoundEventKind::kPlay), 1);
}

TEST_F(ScenesTest, GameOverMenuKeepsToItsTwoItemsAndRetries) {
    StartRun(OpenStage(), 1, 1);
    Settle();
    KillPlayer(32);
    for (int i = 0; i < 60 && g_Scene == 3; ++i) Pass();
    ASSERT_EQ(g_Scene, 9);
    Passes(kMenuOpenPasses);
    ASSERT_EQ(g_GameOverMenu->frame, 50);
    ASSERT_EQ(g_GameOverMenu->cursor, 0);

    // The header in its own colour, no item lit while the cursor is on it.
    const int header = PixelsOf(PackColor(100, 100, 250), 78, 160, 440, 215);
    EXPECT_GT(header, 0);
    EXPECT_TRUE(LitRows().empty());

    // The header under the cursor for one frame: a Z there chooses nothing.
    Pass({kKeyZ});
    EXPECT_EQ(g_GameOverMenu->closing, 0);
    EXPECT_EQ(g_GameOverMenu->cursor, 2);
    Pass();
    const int kSteps[][2] = {{kKeyDown, 1}, {kKeyDown, 2}, {kKeyUp, 1}, {kKeyUp, 2}, {kKeyUp, 1}};
    for (const auto& step : kSteps) {
        Press(step[0]);
        EXPECT_EQ(g_GameOverMenu->cursor, step[1]);
        EXPECT_EQ(LitRows(), std::vector<int>{step[1]});
    }
    Pass({kKeyZ});
    EXPECT_EQ(g_GameOverMenu->closing, 1);
    EXPECT_EQ(g_Lives, FindStageRecord(0, 0)->challengeSlimes);
    Passes(kMenuClosePasses);
    EXPECT_EQ(g_Scene, 3);
    Passes(5);
    EXPECT_EQ(g_Scene, 3);
}

TEST_F(ScenesTest, MenuPanelOpensToItsFixedLayoutAndShutsBeforeReturning) {
    const unsigned int kUp = 0xFFF00000u, kDown = 0xFF0000F0u, kBack = 0xFF00F000u;
    auto solid = [](int w, int h, unsigned int colour) {
        const int image = CreateDrawableImage(w, h, 0);
        SelectDrawTarget(image);
        DrawRectShape(0, 0, w, h, colour, 1);
        SelectDrawTarget(kBackBuffer);
        return image;
    };
    g_SubmenuUpImage = solid(414, 20, kUp);
    g_SubmenuDownImage = solid(414, 50, kDown);
    g_SubmenuBackImage = solid(8, 8, kBack);
    StartRun(OpenStage(), 1, 3);
    Settle();
    Pass({kKeyEscape});
    // Frame 10 of the opening: nine steps of the motion have spread the pieces 91 pixels.
    Passes(10);
    EXPECT_EQ(Pixel(kBackBuffer, 455, 170), kUp);
    EXPECT_EQ(Pixel(kBackBuffer, 455, 250), kBack);
    EXPECT_EQ(Pixel(kBackBuffer, 455, 390), kDown);
    EXPECT_NE(Pixel(kBackBuffer, 455, 160), kUp);
    Passes(kMenuOpenPasses - 10);
    EXPECT_EQ(Pixel(kBackBuffer, 455, 90), kUp);
    EXPECT_EQ(Pixel(kBackBuffer, 455, 300), kBack);
    EXPECT_EQ(Pixel(kBackBuffer, 455, 470), kDown);
    EXPECT_NE(Pixel(kBackBuffer, 455, 485), kDown);

    Pass({kKeyZ});
    Passes(30);  // closing, past its motion: the two pieces shut at y 255
    EXPECT_EQ(Pixel(kBackBuffer, 455, 260), kDown);
    EXPECT_NE(Pixel(kBackBuffer, 455, 90), kUp);
    EXPECT_NE(Pixel(kBackBuffer, 455, 320), kBack);
    EXPECT_NE(Pixel(kBackBuffer, 455, 320), kDown);
}

TEST_F(ScenesTest, NextStageScrollsInForItsFieldThenHoldsForOneHundredTwentySixFrames) {
    StoreStage(OpenStage({"################"}), 1);
    StartRun(OpenStage({"........E"}), 0, 3, 0, 0, 0);
    WalkOntoTheExit();
    ASSERT_EQ(g_Scene, 8);
    // The transition calls no fade: one running stands still and stays off the screen.
    g_FadeState = 1;
    g_FadeAlpha = 64;
    g_FadeCount = 3;

    int updates = 0;
    while (g_Scene == 8 && updates < 200) {
        Pass();
        ++updates;
        if (updates == 63) {
            // Holding: the new field in its place.
            EXPECT_GE(g_StageScroll->holdPos, 512.0);
            EXPECT_EQ(Pixel(kBackBuffer, 16, 88 + 16), kWallColor);
            EXPECT_EQ(Pixel(kBackBuffer, 16, 88 + 48), kGroundColor);
            EXPECT_EQ(g_FadeAlpha, 64);
            EXPECT_EQ(g_FadeCount, 3);
            g_FadeState = g_FadeAlpha = 0;
        }
        if (g_Scene != 8 || g_StageScroll->holdPos > 0.0) continue;
        // The old field's bottom row touches the new field's top row at y = 600 - scroll.
        const int seam = static_cast<int>(600.0 - g_StageScroll->scroll);
        if (seam < 600) {
            EXPECT_EQ(Pixel(kBackBuffer, 16, seam), kWallColor) << updates;
        }
        if (seam - 1 >= 88) {
            EXPECT_EQ(Pixel(kBackBuffer, 16, seam - 1), kGroundColor) << updates;
        }
    }
    EXPECT_EQ(updates, 126);
    EXPECT_EQ(g_Scene, 3);
    EXPECT_EQ(g_Stage, 1);
    EXPECT_GE(g_StageScroll->holdPos, 767.0);
}

}  // namespace
