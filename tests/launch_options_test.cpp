// The game program's command line: the game by default, the stage editor with --editor [FOLDER], the
// usage with --help; and the game's own files looked for before a window opens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/editor_host.h"
#include "support/headless_game.h"
#include "support/runner_process.h"
#include "system/game_files.h"
#include "system/launch_options.h"

namespace {

bool Parse(std::vector<std::string> args, LaunchOptions& options, std::string& error) {
    args.insert(args.begin(), "miltafone");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(LaunchOptions, TheGameTheEditorAndTheEditorOnAFolder) {
    TempDir dir;
    const std::string folder = dir.MakeDir("Stage");
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error)) << error;
    EXPECT_FALSE(options.editor);
    ASSERT_TRUE(Parse({"--editor"}, options, error)) << error;
    EXPECT_TRUE(options.editor);
    EXPECT_EQ(options.stageFolder, "");
    ASSERT_TRUE(Parse({"--editor", folder}, options, error)) << error;
    EXPECT_TRUE(options.editor);
    EXPECT_EQ(options.stageFolder, folder);
    EXPECT_FALSE(options.help);
    // The usage, whatever else the line asks for.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"--editor", "--help"},
                                                 {"--help", "--editor", dir.path() + "/missing"}}) {
        ASSERT_TRUE(Parse(args, options, error)) << args.back() << ": " << error;
        EXPECT_TRUE(options.help);
    }
}

TEST(LaunchOptions, UnknownOptionsAndFoldersTheEditorCannotTakeAreRefused) {
    TempDir dir;
    const std::string file = dir.WriteFile("stage.csv", "1");
    // The editor's buffers hold a folder path of up to 247 bytes.
    const std::string deep =
        dir.MakeDir(std::string(kStageFolderMaxLength, 'd').substr(dir.path().size() + 1));
    const std::string deeper = dir.MakeDir(deep.substr(dir.path().size() + 1) + "/x");
    const std::vector<std::vector<std::string>> cases = {
        {"--edit"},
        {"-e"},
        {"Stage"},
        {"--editor", dir.path() + "/missing"},
        {"--editor", file},
        {"--editor", deeper},
        {"--editor", dir.path(), "more"},
        {"--editor", "--editor"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error));
        EXPECT_FALSE(error.empty());
    }
    LaunchOptions options;
    std::string error;
    ASSERT_EQ(deep.size(), static_cast<size_t>(kStageFolderMaxLength));
    EXPECT_TRUE(Parse({"--editor", deep}, options, error)) << error;
}

struct WorkingFolderCase {
    const char* what;
    std::vector<const char*> files;
    bool refused;
};

// A folder without any of the game's picture, sound and text files is refused with a line that says how
// to start the game; one that holds some of them is taken, its missing files simply not shown.
TEST(GameFiles, TheWorkingFolderMustHoldTheGamesFiles) {
    const WorkingFolderCase cases[] = {
        {"empty folder", {}, true},
        {"stages only", {"Stage/stage00/stage00-0.csv"}, true},
        {"other pictures only", {"image/map.png"}, true},
        {"the picture sheet", {"image/Player.png"}, false},
        {"a sound", {"sound/coin04.wav"}, false},
        {"the texts, named in another case", {"TEXT/endtext.TXT"}, false},
    };
    for (const WorkingFolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const char* file : c.files) dir.WriteFile(file, "x");
        ScopedWorkingDir working(dir.path());
        const std::string message = MissingGameFilesMessage();
        EXPECT_EQ(!message.empty(), c.refused) << message;
        if (c.refused) {
            EXPECT_NE(message.find(dir.path()), std::string::npos) << message;
            EXPECT_NE(message.find("make play"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    ScopedWorkingDir working(RepoDataDir());
    EXPECT_EQ(MissingGameFilesMessage(), "");
}

// Runs a program of the build from folder, without a display, so that nothing can open a window; the
// timeout only ends one that hangs.
ProgramRun RunProgram(const std::string& folder, const std::string& program, const std::string& args) {
    return RunInFolder(
        folder, "env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 '" + BuiltProgramPath(program) + "' " + args);
}

// Started from a folder without the game's files, the game says so on one line and ends before it
// looks for a display; --help prints the usage on stdout and ends with status 0, in both programs.
TEST(GameProgram, StartedFromTheWrongFolderItSaysHowToStartAndEnds) {
    TempDir dir;
    for (const char* args : {"", "--editor"}) {
        SCOPED_TRACE(args);
        const ProgramRun wrong = RunProgram(dir.path(), "miltafone", args);
        EXPECT_EQ(wrong.status, 1);
        EXPECT_EQ(wrong.err.rfind("miltafone: ", 0), 0u) << wrong.err;
        EXPECT_NE(wrong.err.find("make play"), std::string::npos) << wrong.err;
        EXPECT_EQ(wrong.err.find('\n'), wrong.err.size() - 1) << "not one line: " << wrong.err;
        EXPECT_EQ(wrong.out, "");
    }
    for (const char* program : {"miltafone", "miltafone-run"}) {
        SCOPED_TRACE(program);
        const ProgramRun help = RunProgram(dir.path(), program, "--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("usage: ") + program + " ", 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
    }
}

}  // namespace
