// The game program's command line: the game by default, the stage editor with --editor [FOLDER].
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/editor_host.h"
#include "support/headless_game.h"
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

}  // namespace
