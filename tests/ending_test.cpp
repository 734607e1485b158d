// The final trigger, its closing messages and music, and the ending: phases, skip keys, music fade and
// the reading of the credits file.
#include <cstring>
#include <string>
#include <vector>

#include "objects/rain.h"
#include "platform/draw.h"
#include "platform/draw_log.h"
#include "platform/handles.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/ending.h"
#include "scenes/fade.h"
#include "scenes/message_window.h"
#include "scenes/text_files.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kTriggerTile = 151;
constexpr unsigned int kPictureColor = 0xFFE02020u;
const char kTitleMusic[] = "sound/yasagm.mp3";
const char kPlayMusic1[] = "sound/kenkyuujo.mp3";
const char kPlayMusic2[] = "sound/jiguzagu.mp3";

std::vector<int> QueuedPages() {
    std::vector<int> pages;
    for (int i = 0; i < kMessageQueueSize && g_MessageQueue[i] != -1; ++i) pages.push_back(g_MessageQueue[i]);
    return pages;
}

bool EndsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

int MusicEvents(SoundEventKind kind, const char* path, int playType = 0) {
    int count = 0;
    for (const SoundEvent& event : HeadlessSoundEvents()) {
        if (event.kind == kind && EndsWith(event.path, path) && (playType == 0 || event.playType == playType))
            ++count;
    }
    return count;
}

std::vector<int> TitleVolumes() {
    std::vector<int> volumes;
    for (const SoundEvent& event : HeadlessSoundEvents()) {
        if (event.kind == SoundEventKind::kVolume && EndsWith(event.path, kTitleMusic))
            volumes.push_back(event.volume);
    }
    return volumes;
}

class EndingTest : public PlayFixture {
protected:
    EndingTest() {
        // The music exists, so its plays, stops and volumes are recorded.
        for (const char* path : {kTitleMusic, kPlayMusic1, kPlayMusic2}) dir_.WriteFile(path, "RIFF");
        g_BgmTitle = LoadSoundFile(kTitleMusic, 3);
        g_BgmPlay1 = LoadSoundFile(kPlayMusic1, 3);
        g_BgmPlay2 = LoadSoundFile(kPlayMusic2, 3);
        dir_.WriteFile("text/text0.txt", "t0 @ t1 @ t2 @ t3 @ t4 @ t5 @ t6 @ t7 @ t8 @ t9\r\n");
        LoadTextFiles();
        HeadlessClearSoundEvents();
    }

    // The trigger at (5, 5) of the given floor; floor 1 is open ground too.
    void StartTriggerStage(int triggerFloor = 0) {
        StageSketch stage = OpenStage();
        stage.Floor(1, std::vector<std::string>(kFieldSize, std::string(kFieldSize, '.')));
        stage.Set(triggerFloor, ObjectLayer, 5, 5, kTriggerTile);
        StartRun(stage, 1, 5);
        Settle();
    }

    // Reads every queued page with Z; returns the pages typed, in order, until the ending starts.
    std::vector<int> ReadUntilEnding(int limit = 4000) {
        std::vector<int> typed;
        for (int i = 0; i < limit && g_Scene != 11; ++i) {
            if (g_MessagePrinting == 1 && (typed.empty() || typed.back() != g_MessageQueue[0]))
                typed.push_back(g_MessageQueue[0]);
            const bool waiting = g_MessagePrinting == 0 && g_MessageQueue[0] != -1 && i % 2 == 0;
            Pass(waiting ? std::initializer_list<int>{kKeyZ} : std::initializer_list<int>{});
        }
        return typed;
    }

    // A solid closing picture in the working directory, read by a fresh ending.
    void MakeEndingWithPicture() {
        const int picture = CreateDrawableImage(800, 600, 0);
        SelectDrawTarget(picture);
        DrawRectShape(0, 0, 800, 600, kPictureColor, 1);
        SelectDrawTarget(kBackBuffer);
        dir_.MakeDir("image");
        ASSERT_EQ(SaveImageAsPng(picture, (dir_.path() + "/image/EndImg.png").c_str()), 0);
        delete g_Ending;
        g_Ending = new Ending_c();
        ASSERT_NE(g_Ending->endImage, -1);
    }

    // The ending as the trigger starts it, on the open test stage.
    void EnterEnding() {
        StartRun(OpenStage(), 1, 5);
        g_Ending->scrollY = kEndingStartScroll;
        g_Ending->phase = 0;
        g_Ending->frameCount = 0;
        g_Scene = 11;
    }

    void WriteEndText(const std::string& bytes) {
        dir_.WriteFile("text/EndText.txt", bytes);
        g_Ending->LoadEndText();
    }
};

// Only the slime on the cell straight below, on the trigger's floor, fires it.
TEST_F(EndingTest, FiresOnlyForTheSlimeDirectlyBelowOnItsFloor) {
    struct Case {
        int triggerFloor, x, y;
        bool fires;
    };
    for (const Case& c : {Case{0, 5, 5, false}, Case{0, 4, 6, false}, Case{0, 6, 6, false},
                          Case{0, 5, 4, false}, Case{1, 5, 6, false}, Case{0, 5, 6, true}}) {
        SCOPED_TRACE(::testing::Message() << "floor " << c.triggerFloor << " at " << c.x << "," << c.y);
        StartTriggerStage(c.triggerFloor);
        HeadlessClearSoundEvents();
        PlaceSlime(c.x, c.y);
        Pass();
        EXPECT_EQ(g_FinalTriggerFired, c.fires ? 1 : 0);
        EXPECT_EQ(QueuedPages(), c.fires ? (std::vector<int>{2, 3, 4, 5, 6, 7, 8}) : std::vector<int>{});
        EXPECT_EQ(MusicEvents(SoundEventKind::kPlay, kTitleMusic, kPlayLoop), c.fires ? 1 : 0);
        EXPECT_EQ(MusicEvents(SoundEventKind::kStop, kPlayMusic1), c.fires ? 1 : 0);
        EXPECT_EQ(MusicEvents(SoundEventKind::kStop, kPlayMusic2), c.fires ? 1 : 0);
        EXPECT_EQ(g_Scene, 3);
    }
}

// Pages already queued go first; pages 2 to 7 are typed, the end mark 8 never is; the ending starts
// two frames after the mark reaches the head. The trigger fires once per build of the stage.
TEST_F(EndingTest, ClosingPagesWaitTheirTurnThenTheEndingStarts) {
    StartTriggerStage();
    AddMessagePage(9, -1);
    PlaceSlime(5, 6);
    Pass();
    ASSERT_EQ(QueuedPages(), (std::vector<int>{9, 2, 3, 4, 5, 6, 7, 8}));
    Passes(3);
    PlaceSlime(5, 6);
    Pass();
    EXPECT_EQ(MusicEvents(SoundEventKind::kPlay, kTitleMusic), 1);

    std::vector<int> typed;
    int frameOfMark = -1;
    int frameOfNext = -1;
    for (int frame = 0; frame < 4000 && g_Scene != 11; ++frame) {
        if (g_MessagePrinting == 1 && (typed.empty() || typed.back() != g_MessageQueue[0]))
            typed.push_back(g_MessageQueue[0]);
        if (frameOfMark < 0 && g_MessageQueue[0] == 8) frameOfMark = frame;
        if (frameOfNext < 0 && g_EndingNext == 1) frameOfNext = frame;
        const bool waiting = g_MessagePrinting == 0 && g_MessageQueue[0] != -1 && frame % 2 == 0;
        Pass(waiting ? std::initializer_list<int>{kKeyZ} : std::initializer_list<int>{});
        if (g_Scene == 11) {
            EXPECT_EQ(frame, frameOfNext);
            EXPECT_EQ(frameOfNext, frameOfMark + 1);
        }
    }
    EXPECT_EQ(typed, (std::vector<int>{9, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(g_Scene, 11);
    EXPECT_EQ(g_EndingNext, 0);
    EXPECT_EQ(QueuedPages(), std::vector<int>{});
    EXPECT_EQ(g_Ending->scrollY, kEndingStartScroll);
    EXPECT_EQ(g_Ending->phase, 0);
}

// Closing pages lost to a full queue must not leave the slime frozen for good: once the queue runs dry
// the ending starts.
TEST_F(EndingTest, FullQueueStillLeadsToTheEnding) {
    StartTriggerStage();
    for (int i = 0; i < kMessageQueueSize - 3; ++i) AddMessagePage(1, -1);
    PlaceSlime(5, 6);
    Pass();
    EXPECT_EQ(g_FinalTriggerFired, 1);
    EXPECT_EQ(g_MessageQueue[kMessageQueueSize - 1], 4);
    ReadUntilEnding(20000);
    EXPECT_EQ(g_Scene, 11);
}

// Darkening 75 updates, scrolling 120 + totalHeight, then the music fades from 255 to 0 in 255 updates
// while the picture fades in over 60 frames.
TEST_F(EndingTest, PhasesTimingsAndMusicFade) {
    MakeEndingWithPicture();
    WriteEndText("a\r\n#Bb\r\n\r\n");
    ASSERT_EQ(g_Ending->totalHeight, 50 + 65 + 50 + 600);
    EnterEnding();
    HeadlessClearSoundEvents();
    // The ending's drawing calls no fade: one running stands still and stays off the screen.
    g_FadeState = 1;
    g_FadeAlpha = 64;
    g_FadeCount = 3;

    Passes(75);
    EXPECT_EQ(g_Ending->phase, 0);
    EXPECT_EQ(g_Ending->frameCount, 150);
    Pass();
    EXPECT_EQ(g_Ending->phase, 1);
    EXPECT_EQ(g_Ending->frameCount, 2);
    EXPECT_EQ(g_Ending->scrollY, kEndingStartScroll);

    const int scrollUpdates = 120 + g_Ending->totalHeight;
    Passes(scrollUpdates - 1);
    EXPECT_EQ(g_Ending->phase, 1);
    Pass();
    EXPECT_EQ(g_Ending->phase, 2);
    EXPECT_EQ(g_Ending->frameCount, 0);
    EXPECT_TRUE(TitleVolumes().empty());

    Pass();
    EXPECT_NE(Pixel(kBackBuffer, 400, 300), kPictureColor);  // fading in
    Passes(59);
    EXPECT_EQ(Pixel(kBackBuffer, 400, 300), kPictureColor);
    Passes(300);
    const std::vector<int> volumes = TitleVolumes();
    ASSERT_GE(volumes.size(), 255u);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(volumes[i], 254 - i);
    EXPECT_EQ(volumes.back(), 0);
    EXPECT_EQ(g_Ending->musicVolume, 0);
    EXPECT_EQ(g_Scene, 11);  // without a key the ending stays on its picture
    EXPECT_EQ(g_FadeAlpha, 64);
    EXPECT_EQ(g_FadeCount, 3);
}

// The credits are the last thing drawn: every line shows whole wherever it stands, over the status
// strip at the top and over the panels beside the field as much as over the field.
TEST_F(EndingTest, TheCreditsRollOverTheStatusStripAndThePanels) {
    WriteEndText("#B#CMiltafone Staff Credits\r\n#CThe second line of them, a long one\r\n#CAnd a third\r\n");
    EnterEnding();
    Passes(76);
    ASSERT_EQ(g_Ending->phase, 1);
    for (const int top : {-30, 0, 20, 40, 60, 75, 300}) {
        SCOPED_TRACE(top);
        // Each update moves the credits up by one before they are drawn.
        g_Ending->scrollY = top + 1;
        DrawLog log;
        SetDrawLog(&log);
        Pass();
        SetDrawLog(nullptr);
        ASSERT_EQ(g_Ending->phase, 1);
        // The credits' letters are those drawn after the shade, which covers the strip's own texts.
        size_t shade = 0;
        for (size_t i = 0; i < log.ops.size(); ++i)
            if (log.ops[i].kind == DrawOpKind::kRect && log.ops[i].x2 == 800 && log.ops[i].y2 == 600)
                shade = i;
        ASSERT_GT(shade, 0u);
        int inStrip = 0, besideField = 0, covered = 0;
        for (size_t i = shade + 1; i < log.ops.size(); ++i) {
            const DrawOp& op = log.ops[i];
            if (op.kind != DrawOpKind::kCoverage) continue;
            for (int y = 0; y < op.height; ++y)
                for (int x = 0; x < op.width; ++x) {
                    const int sx = op.x1 + x, sy = op.y1 + y;
                    if (op.coverage[static_cast<size_t>(y * op.width + x)] != 255) continue;
                    if (sx < 0 || sx >= 800 || sy < 0 || sy >= 600) continue;
                    inStrip += sy < 88;
                    besideField += sx >= 512;
                    covered += (Pixel(kBackBuffer, sx, sy) & 0xFFFFFFu) != 0xFFFFFFu;
                }
        }
        if (top < 88) EXPECT_GT(inStrip, 0);
        EXPECT_GT(besideField, 0);
        EXPECT_EQ(covered, 0);
    }
}

// Return or Escape jumps to the closing phase keeping the count, which rises by 1 in the same frame.
TEST_F(EndingTest, ReturnOrEscapeSkipsToTheClosingPicture) {
    struct Case {
        int key;
        int passesBefore;
        int countAfter;
        bool pictureAtOnce;
    };
    MakeEndingWithPicture();
    for (const Case& c : {Case{kKeyReturn, 30, 61, true}, Case{kKeyEscape, 30, 61, true},
                          Case{kKeyReturn, 76, 3, false}, Case{kKeyEscape, 76, 3, false}}) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " after " << c.passesBefore);
        EnterEnding();
        Passes(c.passesBefore);
        Pass({c.key});
        EXPECT_EQ(g_Ending->phase, 2);
        EXPECT_EQ(g_Ending->frameCount, c.countAfter);
        EXPECT_EQ(Pixel(kBackBuffer, 400, 300) == kPictureColor, c.pictureAtOnce);
    }
}

// Once the closing picture stands in full, Z or Return goes back to the title with the title music
// stopped and its volume given back; a second ending in the same run then plays like the first.
TEST_F(EndingTest, TheClosingPictureLeadsBackToTheTitleEveryTime) {
    MakeEndingWithPicture();
    for (int key : {kKeyZ, kKeyReturn}) {
        SCOPED_TRACE(key);
        StartTriggerStage();
        PlaceSlime(5, 6);
        Pass();
        ReadUntilEnding();
        ASSERT_EQ(g_Scene, 11);
        HeadlessClearSoundEvents();

        // Darkening and scrolling as ever, then the music fades from 255 while the picture fades in.
        const int untilClosing = 75 + 1 + 120 + g_Ending->totalHeight;
        Passes(untilClosing);
        ASSERT_EQ(g_Ending->phase, 2);
        // Keys do nothing while the picture still fades in.
        for (int i = 0; i < 29; ++i) {
            Pass({key});
            Pass();
        }
        Pass({key});
        EXPECT_EQ(g_Scene, 11);
        EXPECT_NE(Pixel(kBackBuffer, 400, 300), kPictureColor);
        Pass();
        ASSERT_EQ(g_Ending->frameCount, 60);
        EXPECT_EQ(Pixel(kBackBuffer, 400, 300), kPictureColor);
        const std::vector<int> volumes = TitleVolumes();
        ASSERT_EQ(volumes.size(), 60u);
        EXPECT_EQ(volumes.front(), 254);
        EXPECT_EQ(volumes.back(), 195);

        Pass({key});
        EXPECT_EQ(g_Scene, 0);
        EXPECT_EQ(g_Ending->musicVolume, 255);
        EXPECT_EQ(TitleVolumes().back(), 255);
        EXPECT_EQ(MusicEvents(SoundEventKind::kStop, kTitleMusic), 1);
        Passes(3);
        EXPECT_EQ(g_Scene, 0);
    }
}

// Return skips to the closing picture, but the skip's own frame never ends the ending, even when the
// picture shows in full at once.
TEST_F(EndingTest, TheSkipFrameDoesNotLeaveTheEnding) {
    MakeEndingWithPicture();
    EnterEnding();
    Passes(40);
    Pass({kKeyReturn});
    EXPECT_EQ(g_Ending->phase, 2);
    EXPECT_EQ(Pixel(kBackBuffer, 400, 300), kPictureColor);
    EXPECT_EQ(g_Scene, 11);
    Passes(10, {kKeyReturn});  // still the same hold
    EXPECT_EQ(g_Scene, 11);
    Pass();
    Pass({kKeyEscape});  // Escape only skips
    EXPECT_EQ(g_Scene, 11);
    Pass();
    Pass({kKeyReturn});
    EXPECT_EQ(g_Scene, 0);
}

// Directives: big, centred, right, pictures that leave the height alone, unknown letters dropped.
TEST_F(EndingTest, CreditsFormat) {
    const std::string longText(500, 'a');
    WriteEndText("#B#CTitle\r\n#Iimage/none.png\r\n#Xplain\r\n\r\n#Rright\r\n#C#Ino.png\r\n#\r\n#C" +
                 longText + "\r\n");
    ASSERT_EQ(g_Ending->lineCount, 8);
    struct Expect {
        const char* text;
        int y, big, isImage;
    };
    const Expect expected[] = {{"Title", 0, 1, 0}, {"image/none.png", 65, 0, 1}, {"plain", 65, 0, 0},
                               {"", 115, 0, 0},    {"right", 165, 0, 0},         {"no.png", 215, 0, 1},
                               {"", 215, 0, 0},    {longText.c_str(), 265, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const EndLine& line = *g_EndLines[i];
        EXPECT_STREQ(line.text, expected[i].text);
        EXPECT_EQ(line.y, expected[i].y);
        EXPECT_EQ(line.big, expected[i].big);
        EXPECT_EQ(line.isImage, expected[i].isImage);
    }
    EXPECT_EQ(g_EndLines[0]->x, 400 - MeasureFormattedTextWidth(g_Font50, "%s", "Title") / 2);
    EXPECT_EQ(g_EndLines[1]->x, 50);
    EXPECT_EQ(g_EndLines[1]->image, -1);
    EXPECT_EQ(g_EndLines[2]->x, 50);
    EXPECT_EQ(g_EndLines[4]->x, 800 - MeasureFormattedTextWidth(g_Font40, "%s", "right"));
    EXPECT_EQ(g_EndLines[5]->x, 300);
    EXPECT_EQ(g_Ending->totalHeight, 315 + 600);
}

// Over-long lines are cut, entries stop at 256, a missing file gives none; the ending runs through all.
TEST_F(EndingTest, BadCreditsFilesNeverBreakTheEnding) {
    std::string many;
    for (int i = 0; i < 300; ++i) many += "#Iimage/missing.png\r\nline\r\n";
    const std::string overlong = "#C" + std::string(3000, 'x') + "\r\nnext\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool present;
        int lines;
    };
    for (const Case& c : {Case{"missing", "", false, 0}, Case{"overlong", overlong, true, 2},
                          Case{"many", many, true, kEndLineCapacity}, Case{"no line end", "#", true, 1}}) {
        SCOPED_TRACE(c.name);
        if (c.present) {
            WriteEndText(c.bytes);
        } else {
            std::remove((dir_.path() + "/text/EndText.txt").c_str());
            g_Ending->LoadEndText();
        }
        EXPECT_EQ(g_Ending->lineCount, c.lines);
        if (c.name == std::string("overlong")) {
            EXPECT_EQ(std::strlen(g_EndLines[0]->text), static_cast<size_t>(kEndLineBytes - 1 - 2));
            EXPECT_STREQ(g_EndLines[1]->text, "next");
        }
        EnterEnding();
        const int total = 75 + 1 + 120 + g_Ending->totalHeight;
        Passes(total - 1);
        EXPECT_EQ(g_Ending->phase, 1);
        Pass();
        EXPECT_EQ(g_Ending->phase, 2);
    }
}

}  // namespace

namespace {

// The shipped credits read whole, their picture included, and every picture lies on the screen.
TEST_F(EndingTest, ShippedCreditsRead) {
    ScopedWorkingDir data(RepoDataDir());
    g_Ending->LoadEndText();
    ASSERT_GT(g_Ending->lineCount, 0);
    ASSERT_LT(g_Ending->lineCount, kEndLineCapacity);
    int pictures = 0;
    for (int i = 0; i < g_Ending->lineCount; ++i) {
        if (g_EndLines[i]->isImage == 1) {
            const EndLine& line = *g_EndLines[i];
            SCOPED_TRACE(line.text);
            int width = 0, height = 0;
            ASSERT_EQ(GetImageSize(line.image, &width, &height), 0);
            EXPECT_GE(line.x, 0);
            EXPECT_LE(line.x + width, 800);
            EXPECT_LE(height, 600);
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 1);
}

}  // namespace

namespace {

// Reading the credits again gives back the pictures of the earlier read.
TEST_F(EndingTest, RereadCreditsKeepNoOldPictures) {
    MakeEndingWithPicture();
    WriteEndText("#Iimage/EndImg.png\r\n#C#Iimage/EndImg.png\r\ntext\r\n");
    ASSERT_NE(g_EndLines[0]->image, -1);
    const int images = LiveImageCount();
    for (int read = 0; read < 3; ++read) {
        WriteEndText("#Iimage/EndImg.png\r\n#C#Iimage/EndImg.png\r\ntext\r\n");
        EXPECT_EQ(LiveImageCount(), images);
    }
    // Both lines hold the one picture.
    EXPECT_EQ(g_EndLines[1]->image, g_EndLines[0]->image);
    WriteEndText("text only\r\n");
    EXPECT_EQ(LiveImageCount(), images - 1);
}

// A picture of side x side pixels, saved under image/; a few kilobytes however large it is.
std::string SavePicture(const TempDir& dir, const std::string& name, int side) {
    const int picture = CreateBlankImage(side, side, 0);
    const std::string path = "image/" + name;
    dir.MakeDir("image");
    EXPECT_EQ(SaveImageAsPng(picture, (dir.path() + "/" + path).c_str()), 0);
    ReleaseImageHandle(picture);
    return path;
}

// However many lines name one picture, it is decoded once; distinct pictures share one budget, and the
// ones past it are left out with a message instead of taking the memory.
TEST_F(EndingTest, CreditsPicturesAreDecodedOncePerFileWithinTheirBudget) {
    MakeEndingWithPicture();
    const int before = LiveImageCount();
    const std::string small = SavePicture(dir_, "small.png", 16);
    std::string text;
    for (int i = 0; i < kEndLineCapacity; ++i) text += "#I" + small + "\r\n";
    WriteEndText(text);
    EXPECT_EQ(LiveImageCount(), before + 1);
    for (int i = 0; i < kEndLineCapacity; ++i) ASSERT_EQ(g_EndLines[i]->image, g_EndLines[0]->image) << i;
    ASSERT_NE(g_EndLines[0]->image, -1);

    // Each 2048 x 2048 picture takes 16 MiB: two fit the budget, the third does not.
    static_assert(kEndPictureBudget == 32LL << 20);
    const std::string a = SavePicture(dir_, "a.png", 2048);
    const std::string b = SavePicture(dir_, "b.png", 2048);
    const std::string c = SavePicture(dir_, "c.png", 2048);
    testing::internal::CaptureStderr();
    WriteEndText("#I" + a + "\r\n#I" + b + "\r\n#I" + c + "\r\n#I" + a + "\r\n#I" + small + "\r\n");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LiveImageCount(), before + 2);
    EXPECT_NE(g_EndLines[0]->image, -1);
    EXPECT_NE(g_EndLines[1]->image, -1);
    EXPECT_EQ(g_EndLines[2]->image, -1);
    EXPECT_EQ(g_EndLines[3]->image, g_EndLines[0]->image);
    EXPECT_EQ(g_EndLines[4]->image, -1);  // the budget is spent
    EXPECT_NE(said.find("left out"), std::string::npos) << said;
    EXPECT_NE(said.find(c), std::string::npos) << said;
    DrawEnding();

    WriteEndText("text only\r\n");
    EXPECT_EQ(LiveImageCount(), before);
}

}  // namespace
