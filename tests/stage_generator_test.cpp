// The stage generator's whole output is what is shipped: `make data` run now would change no stage and
// no text under data/.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "stage_files.h"
#include "support/headless_game.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line where the two texts part, empty when they are the same: a whole stage file in a
// failure would bury the cell that differs.
std::string FirstDifference(const std::string& generated, const std::string& shipped) {
    if (generated == shipped) return {};
    size_t at = 0;
    int line = 1;
    while (at < generated.size() && at < shipped.size() && generated[at] == shipped[at])
        if (generated[at++] == '\n') ++line;
    const size_t lineEnd = at == 0 ? std::string::npos : generated.rfind('\n', at - 1);
    const size_t from = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    auto lineAt = [&](const std::string& text) { return text.substr(from, text.find('\r', from) - from); };
    return "line " + std::to_string(line) + ": generated \"" + lineAt(generated) + "\", shipped \"" +
           lineAt(shipped) + "\"";
}

// Every regular file below root, by its path relative to root.
std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

TEST(StageGeneratorTest, EveryFileItWritesIsTheShippedFileByteForByte) {
    const TempDir out;
    std::string error;
    ASSERT_TRUE(WriteAllStages(out.path(), error)) << error;
    ASSERT_TRUE(WriteAllTexts(out.path(), error)) << error;

    const fs::path shipped = RepoDataDir();
    const std::set<std::string> written = FilesBelow(out.path());
    EXPECT_EQ(written.size(), 512u + 50u);  // 64 stages of 4 floors, a tile and an enemy file each; the texts
    for (const std::string& file : written) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::is_regular_file(shipped / file)) << "not shipped: run make data";
        EXPECT_EQ(FirstDifference(ReadBytes(fs::path(out.path()) / file), ReadBytes(shipped / file)), "")
            << "run make data";
    }
    // The stage folder is the generator's alone: nothing shipped there that it does not write.
    for (const std::string& file : FilesBelow(shipped / "Stage"))
        EXPECT_EQ(written.count("Stage/" + file), 1u) << "Stage/" << file << " is not the generator's";
}

}  // namespace
