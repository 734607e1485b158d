// Data archives: an encrypted ZIP named after a path's leading folder is that path's only source.
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/file.h"
#include "support/headless_game.h"
#include "platform/file_access.h"
#include "platform/handles.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// Every test packs its archives with this key, and SetUp makes it the active key, so only tests
// that change the key see refusals.
constexpr const char* kKey = "mf101";

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetArchiveKey(kKey);
    }
    void TearDown() override {
        ReleaseAllFiles();
    }
    void Write(const std::string& path, const std::string& bytes) { temp_.WriteFile(path, bytes); }
    // Packs entries (name to bytes) into a ZIP whose entries are encrypted with key (none when empty).
    static void Pack(const std::string& path, const std::map<std::string, std::string>& entries,
                     const char* key, zip_uint16_t method = ZIP_EM_AES_256,
                     zip_int32_t compression = ZIP_CM_DEFAULT) {
        const fs::path p(path);
        // zip_open does not create missing folders, so nested archive paths such as
        // Stage/stage00.dxa need their folders made first.
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        for (const auto& [name, bytes] : entries) {
            // The final 0 tells libzip not to free the buffer; the map's strings stay alive until
            // zip_close reads them.
            zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
            ASSERT_NE(source, nullptr);
            const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0);
            // Compression and encryption are set per entry; ZIP_CM_STORE keeps the bytes as they
            // are, while the default and deflate methods compress them.
            ASSERT_EQ(zip_set_file_compression(zip, index, compression, 0), 0);
            if (key != nullptr) {
                ASSERT_EQ(zip_file_set_encryption(zip, index, method, key), 0);
            }
        }
        ASSERT_EQ(zip_close(zip), 0);
    }
    static std::string ReadAll(const char* path) {
        std::vector<uint8_t> bytes;
        // Returning a sentinel string lets one EXPECT_EQ tell a missing file apart from an empty
        // one.
        if (!ReadWholeFile(path, bytes)) return "<missing>";
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir temp_;
    // Members are built in order, so temp_ exists before the working folder moves into it, and
    // relative names like image.dxa land inside it. Destruction runs in reverse, so the old folder
    // is restored before temp_ is removed.
    ScopedWorkingDir cwd_{temp_.path()};
    const std::string& dir_ = temp_.path();
};

// The last bytes differ from the run of 'm's before them, so a read that drops or changes the end
// fails the comparison.
const std::string kMap = std::string(5000, 'm') + "\x89PNG";

TEST_F(ArchiveTest, ReadsEntriesWithTheRightKey) {
    Pack("image.dxa", {{"map.png", kMap}, {"Editor/tool.png", "tool"}}, kKey);
    EXPECT_EQ(ReadAll("image/map.png"), kMap);
    // Case and backslashes are ignored both in the folder that picks the archive and in the entry
    // name, so Editor/tool.png is found as image\editor\Tool.png.
    EXPECT_EQ(ReadAll("IMAGE\\MAP.PNG"), kMap);
    EXPECT_EQ(ReadAll("image\\editor\\Tool.png"), "tool");
    EXPECT_EQ(ReadAll("image/other.png"), "<missing>");

    // The archive's own extension may be upper case too.
    Pack("text.DXA", {{"text0.txt", "first line\r\nsecond\r\n"}}, kKey);
    const int handle = OpenFileForReading("text/text0.txt", 0);
    ASSERT_GT(handle, 0);
    char line[32];
    // ReadTextLine returns the length of the line it copied, 10 for "first line", with the CR LF
    // left off.
    EXPECT_EQ(ReadTextLine(line, sizeof line, handle), 10);
    EXPECT_STREQ(line, "first line");
    EXPECT_EQ(ReleaseAnyHandle(handle), 0);
}

TEST_F(ArchiveTest, RefusesEntriesUnderAWrongKey) {
    Pack("image.dxa", {{"map.png", kMap}}, kKey);
    Write("image/map.png", "disk copy");
    // A different key, an empty key and the right key with one extra character are all refused,
    // and the plain disk copy is not read in their place.
    for (const char* key : {"mf102", "", "mf1011"}) {
        SCOPED_TRACE(key);
        SetArchiveKey(key);
        EXPECT_EQ(ReadAll("image/map.png"), "<missing>");
        EXPECT_EQ(OpenFileForReading("image/map.png", 0), 0);
    }
    SetArchiveKey(kKey);
    EXPECT_EQ(ReadAll("image/map.png"), kMap);
}

TEST_F(ArchiveTest, ManyWrongKeysAreAllRefused) {
    // The old ZIP cipher checks a key against one byte only, so about one wrong key in 256 decrypts
    // a stored entry into garbage of the right length; only the checksum at its end can refuse it.
    const struct {
        zip_uint16_t method;
        zip_int32_t compression;
        int keys;  // the newer cipher derives its key slowly, so fewer tries
    } cases[] = {{ZIP_EM_TRAD_PKWARE, ZIP_CM_STORE, 2000},
                 {ZIP_EM_TRAD_PKWARE, ZIP_CM_DEFLATE, 500},
                 {ZIP_EM_AES_256, ZIP_CM_STORE, 20}};
    for (const auto& c : cases) {
        Pack("image.dxa", {{"map.png", kMap}}, kKey, c.method, c.compression);
        int accepted = 0;
        // The keys "k0", "k1" and so on all differ from kKey, so every read must fail and leave
        // bytes empty.
        for (int i = 0; i < c.keys; ++i) {
            const std::string key = "k" + std::to_string(i);
            SetArchiveKey(key.c_str());
            std::vector<uint8_t> bytes;
            accepted += ReadWholeFile("image/map.png", bytes);
            EXPECT_TRUE(bytes.empty());
        }
        EXPECT_EQ(accepted, 0) << c.method;
        SetArchiveKey(kKey);
        EXPECT_EQ(ReadAll("image/map.png"), kMap);
    }
}

TEST_F(ArchiveTest, AnArchiveIsTheOnlySourceOfItsFolder) {
    Pack("sound.dxa", {{"bgm.mp3", "bgm"}}, kKey);
    Write("sound/se.wav", "on disk only");
    Write("font/face.ttf", "no archive here");
    EXPECT_EQ(ReadAll("sound/bgm.mp3"), "bgm");
    EXPECT_EQ(ReadAll("sound/se.wav"), "<missing>");
    EXPECT_EQ(ReadAll("font/face.ttf"), "no archive here");
    // A file that is no ZIP still stands for its folder.
    Write("image.dxa", "not a zip at all");
    Write("image/back.png", "disk");
    EXPECT_EQ(ReadAll("image/back.png"), "<missing>");
}

TEST_F(ArchiveTest, DeeperPathsTryTheLeadingFolderFirst) {
    Pack("Stage/stage00.dxa", {{"stage00-0.csv", "inner"}}, kKey);
    // With no stage.dxa present, the deeper archive Stage/stage00.dxa serves its own folder.
    EXPECT_EQ(ReadAll("Stage/stage00/stage00-0.csv"), "inner");
    Pack("stage.dxa", {{"stage00/stage00-1.csv", "outer"}}, kKey);
    EXPECT_EQ(ReadAll("Stage\\stage00\\stage00-1.csv"), "outer");
    // Now "stage.dxa" exists and lacks the entry: the deeper archive is not consulted.
    EXPECT_EQ(ReadAll("Stage/stage00/stage00-0.csv"), "<missing>");
}

TEST_F(ArchiveTest, UnencryptedEntriesReadWithAnyKey) {
    // A null key packs the entries without encryption.
    Pack("image.dxa", {{"plain.png", "plain"}}, nullptr);
    EXPECT_EQ(ReadAll("image/plain.png"), "plain");
    SetArchiveKey("other");
    EXPECT_EQ(ReadAll("image/plain.png"), "plain");
}

TEST_F(ArchiveTest, TheKeyIsCopiedWithinItsBound) {
    // A 500-character key is cut to kMaxArchiveKeyLength rather than refused, and the call still
    // returns 0.
    EXPECT_EQ(SetArchiveKey(std::string(500, 'k').c_str()), 0);
    EXPECT_EQ(ArchiveKey(), std::string(kMaxArchiveKeyLength, 'k'));
    EXPECT_EQ(SetArchiveKey(kKey), 0);
    EXPECT_EQ(ArchiveKey(), kKey);
}

}  // namespace
