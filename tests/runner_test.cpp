// miltafone-run as a developer runs it: option errors, a keys file, screenshots and the state lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/linked_data.h"
#include "support/replays.h"
#include "support/runner_process.h"

namespace {

class RunnerTest : public ::testing::Test {
protected:
    // Runs the runner with the arguments (already shell-quoted where needed) from the temp directory.
    ProgramRun Run(const std::string& args) {
        std::string runner = RunnerPath();
        EXPECT_TRUE(std::filesystem::exists(runner)) << runner;
        return RunInFolder(dir_.path(), "'" + runner + "' " + args);
    }

    // A data directory with nothing in it: every resource and stage file is missing.
    std::string EmptyData() { return dir_.MakeDir("data"); }

    TempDir dir_;
};

TEST_F(RunnerTest, BadCommandLinesExitWithStatus2AndSayWhy) {
    std::string data = EmptyData();
    dir_.WriteFile("bad_keys.txt", "1-5 Z\n7-3 X\n");
    dir_.WriteFile("bad_key_name.txt", "1-5 Z+SPACEBAR\n");
    dir_.WriteFile("bad_mouse.txt", "1-5 MOUSE 10\n");
    dir_.WriteFile("bad_button.txt", "1-5 CLICK 10 20 MIDDLE\n");
    dir_.WriteFile("not_a_folder.txt", "");
    const char* const cases[] = {
        "",
        "--frames 3",
        "--data data",
        "--data data --frames",
        "--data data --frames ten",
        "--data data --frames -1",
        "--data data --frames 3 --bogus",
        "--data data --frames 3 --state=yes",
        "--data data --frames 3 --shot 0:a.png",
        "--data data --frames 3 --shot 4:a.png",
        "--data data --frames 3 --shot a.png",
        "--data data --frames 3 --keys missing.txt",
        "--data data --frames 3 --keys data",
        "--data data --frames 3 --keys bad_keys.txt",
        "--data data --frames 3 --keys bad_key_name.txt",
        "--data no-such-dir --frames 3",
        "--data data --frames 3 --keys bad_mouse.txt",
        "--data data --frames 3 --keys bad_button.txt",
        "--data data --frames 3 --editor",
        "--data data --frames 3 --editor no-such-dir",
        "--data data --frames 3 --editor not_a_folder.txt",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        ProgramRun result = Run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("miltafone-run: "), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_NE(Run("--data data --frames 3 --keys bad_keys.txt").err.find("line 2"), std::string::npos);
    EXPECT_NE(Run("--data data --frames 3 --keys bad_key_name.txt").err.find("SPACEBAR"), std::string::npos);
    EXPECT_NE(Run("--data data --frames 3 --keys bad_button.txt").err.find("MIDDLE"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(data));
}

TEST_F(RunnerTest, StateListsTheGameGlobalsAfterTheLastPass) {
    EmptyData();
    ProgramRun result = Run("--data data --frames 65 --state");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* line : {"passes=65\n", "g_SysState=2\n", "g_LoadStage=64\n"}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " in\n" << result.out;
    }
    for (const char* name : {"g_Scene=", "g_Stage=", "g_Floor=", "g_Area=", "g_Lives=", "g_PlayTime="}) {
        EXPECT_NE(result.out.find(std::string("\n") + name), std::string::npos) << name;
    }
    EXPECT_NE(Run("--data data --frames 10 --state").out.find("g_SysState=0\ng"), std::string::npos);
}

TEST_F(RunnerTest, KeysFileHoldsKeysInItsPassRanges) {
    EmptyData();
    dir_.WriteFile("keys.txt",
                   "# walk and confirm\n"
                   "\n"
                   "1-4 RIGHT+Z   # both held\n"
                   "  3-6 0x2D\n"
                   "5-5 ESCAPE\n");
    ProgramRun result = Run("--data data --frames 6 --keys keys.txt --state");
    ASSERT_EQ(result.status, 0) << result.err;
    // After pass 6: Right and Z released in pass 5, X held passes 3..6, Escape released in pass 6.
    EXPECT_NE(result.out.find("key.0x2d=4\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("key.0xcd="), std::string::npos);
    EXPECT_EQ(result.out.find("key.0x2c="), std::string::npos);
    EXPECT_EQ(result.out.find("key.0x01="), std::string::npos);

    result = Run("--data data --frames 4 --keys keys.txt --state");
    EXPECT_NE(result.out.find("key.0xcd=4\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("key.0x2c=4\n"), std::string::npos);
    EXPECT_NE(result.out.find("key.0x2d=2\n"), std::string::npos);
}

TEST_F(RunnerTest, ShotIsWrittenRelativeToTheStartingDirectory) {
    EmptyData();
    ProgramRun result = Run("--data data --frames 3 --shot 2:shot.png --shot=3:last.png");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/data/shot.png"));
    std::string png = ReadText(dir_.path() + "/shot.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/last.png"));
}

// The editor, scripted with the mouse: pass 1 takes the folder, passes 2..65 load the 64 stages, and
// pass 66 is the first editor frame.
TEST_F(RunnerTest, EditorOutputButtonWritesTheStagesItLoaded) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(RepoDataDir()) / "Stage";
    const fs::path stages = dir_.path() + "/Stage";
    fs::copy(shipped, stages, fs::copy_options::recursive);
    fs::remove(stages / "stage_log.txt");
    fs::remove(stages / "stage05" / "Enemy05-2.csv");
    // A click in the first frames of the prompt reaches no button; the one at pass 70 is the output's.
    dir_.WriteFile("output.txt", "1-1 CLICK 950 566 LEFT\n70-70 MOUSE 950 566 LEFT\n");
    ProgramRun result =
        Run("--data '" + RepoDataDir() + "' --frames 72 --editor Stage --keys output.txt --state");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("g_SysState=5\n"), std::string::npos) << result.out;
    EXPECT_TRUE(fs::exists(stages / "stage_log.txt"));
    // Written without edits: every file as shipped, the missing one written again.
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        const fs::path copy = stages / fs::relative(entry.path(), shipped);
        EXPECT_EQ(ReadText(copy.string()), ReadText(entry.path().string())) << copy;
    }

    fs::remove(stages / "stage_log.txt");
    result = Run("--data '" + RepoDataDir() + "' --frames 69 --editor Stage --keys output.txt --state");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(fs::exists(stages / "stage_log.txt")) << "nothing is written before the click";
}

// The stage + button at (130..165, 25..60) reacts to the first frame of a press.
TEST_F(RunnerTest, EditorStagePlusTakesQuickClicksAndHeldPressesOnce) {
    EmptyData();
    dir_.MakeDir("stages");
    struct Case {
        const char* keys;
        const char* stageLine;
    };
    const Case cases[] = {
        {"", "g_EditStage=0\n"},
        {"70-70 CLICK 147 42 LEFT\n", "g_EditStage=1\n"},  // pressed and released inside a frame
        {"70-73 MOUSE 147 42 LEFT\n", "g_EditStage=1\n"},  // held over four frames
        {"70-70 CLICK 147 42 LEFT\n72-72 CLICK 147 42 LEFT\n", "g_EditStage=2\n"},
        {"70-70 CLICK 147 42 RIGHT\n", "g_EditStage=0\n"},  // the right button picks nothing
        {"70-70 CLICK 100 42 LEFT\n", "g_EditStage=0\n"},   // beside the button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        dir_.WriteFile("plus.txt", c.keys);
        ProgramRun result = Run("--data data --frames 75 --editor stages --keys plus.txt --state");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(c.stageLine), std::string::npos) << result.out;
        for (const char* line : {"g_EditFloor=0\n", "g_EditTab=0\n", "g_Brush.code=-1\n"})
            EXPECT_NE(result.out.find(line), std::string::npos) << line;
    }
}

// Stage 0's replay played as a test play from the editor: the click on the test button at pass 70 starts
// the play, whose slime takes keys 5 passes later than a challenge run's. The replay clears stage 0, the
// test play goes on to the next-stage transition, and the side panel's back button returns to the editor.
// The player's save file stays as it was, or absent.
TEST(EditorTestPlay, AClearInATestPlayLeavesThePlayersSaveFileAsItWas) {
    namespace fs = std::filesystem;
    std::ifstream replay(ReplayDir() / ReplayName(0));
    ASSERT_TRUE(replay) << "no replay of stage 0";
    std::string line, keys = "70-70 CLICK 950 516 LEFT\n";
    std::getline(replay, line);  // the replay's header
    while (std::getline(replay, line)) {
        int from = 0, to = 0, used = 0;
        if (std::sscanf(line.c_str(), "%d-%d%n", &from, &to, &used) != 2) continue;
        keys += std::to_string(from + 5) + "-" + std::to_string(to + 5) + line.substr(used) + "\n";
    }
    const std::string back = "700-700 CLICK 900 475 LEFT\n";

    for (const bool saveExists : {false, true}) {
        SCOPED_TRACE(saveExists ? "with a save file" : "without a save file");
        LinkedDataDir data;
        TempDir work;
        fs::copy(fs::path(RepoDataDir()) / "Stage", work.path() + "/Stage", fs::copy_options::recursive);
        const std::string save = data.path() + "/savedata.dat";
        std::string before;
        if (saveExists) {
            fs::copy_file(fs::path(RepoDataDir()).parent_path() / "tests/support/savedata_fixture.dat", save);
            before = ReadText(save);
        }
        work.WriteFile("clear.txt", keys);
        work.WriteFile("back.txt", keys + back);
        const std::string runner = "'" + RunnerPath() + "' --data '" + data.path() + "' --editor Stage --state ";

        ProgramRun cleared = RunInFolder(work.path(), runner + "--frames 600 --keys clear.txt");
        ASSERT_EQ(cleared.status, 0) << cleared.err;
        EXPECT_NE(cleared.out.find("g_SysState=7\n"), std::string::npos) << "not in the test play";
        EXPECT_NE(cleared.out.find("g_Stage=1\n"), std::string::npos) << "stage 0 not cleared:\n" << cleared.out;

        ProgramRun returned = RunInFolder(work.path(), runner + "--frames 720 --keys back.txt");
        ASSERT_EQ(returned.status, 0) << returned.err;
        EXPECT_NE(returned.out.find("g_SysState=5\n"), std::string::npos) << "not back in the editor";
        EXPECT_EQ(fs::exists(save), saveExists);
        if (saveExists) {
            EXPECT_EQ(ReadText(save), before) << "the test play changed the save file";
        }
    }
}

}  // namespace
