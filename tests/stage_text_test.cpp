// The stage generator's texts: what it writes is the shipped text/ folder, and it refuses a line the
// message window would not show as written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "stage_text.h"
#include "support/headless_game.h"

namespace {

// The generator's texts are UTF-8, and this file's narrow literals are Shift-JIS.
std::string U8(std::u8string_view text) { return {text.begin(), text.end()}; }

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StageTextTest, EveryTextItMakesIsAcceptedAndIsTheShippedFile) {
    const std::filesystem::path dir = std::filesystem::path(RepoDataDir()) / "text";
    const auto files = AllTextFiles();
    EXPECT_EQ(files.size(), 50u);
    for (const TextFile& file : files) {
        std::string bytes, error;
        EXPECT_TRUE(TextFileBytes(file, bytes, error)) << error;
        EXPECT_EQ(bytes, ReadBytes(dir / (file.name + ".txt"))) << file.name << ": run make data";
    }
}

// Icon letters stand alone, as pictures of the things they name; beside another Latin letter or a digit
// they are part of a word. Lock letters show nothing at all.
TEST(StageTextTest, RefusesLettersTheWindowWouldNotShowAsWritten) {
    struct Case {
        std::u8string line;
        bool accepted;
    };
    const Case cases[] = {
        {u8"Ｋは四つ。", true},
        {u8"固まったＳで", true},
        {u8"ＳとＹ、Ｅ。", true},
        {u8"（Ｈ）の下", true},
        {u8"DNAキー", true},
        {u8"ＤＮＡキー", false},  // the Ａ of a word
        {u8"Ａ型", true},
        {u8"ＡＢ型", false},  // two icon letters make a word too
        {u8"ＳＳ", false},
        {u8"Ｓ1匹", false},       // a digit
        {u8"Ｙ２つ", false},      // a full-width digit
        {u8"xＹ", false},         // a half-width letter
        {u8"ｔＥ", false},        // a full-width small letter
        {u8"Ｔ研究所の", false},  // a lock letter
        {u8"歩けるＧ", false},
        {u8"あいうえおかきくけこ", true},
        {u8"あいうえおかきくけこさ", false},  // wider than the panel
        {u8"Ｋ は", false},
    };
    for (const Case& c : cases) {
        const std::string line = U8(c.line);
        SCOPED_TRACE(line);
        const TextFile file{"text9", {{U8(u8"題")}, {U8(u8"前の行"), line}}};
        std::string bytes, error;
        EXPECT_EQ(TextFileBytes(file, bytes, error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("text9 page 2 line 2 \"" + line + "\""), std::string::npos) << error;
        }
    }
}

TEST(StageTextTest, RefusesAPageOfMoreThanTwelveLines) {
    for (const size_t lines : {12u, 13u}) {
        const TextFile file{"itemtext0", {TextPage(lines, U8(u8"あ"))}};
        std::string bytes, error;
        EXPECT_EQ(TextFileBytes(file, bytes, error), lines == 12) << error;
    }
}

}  // namespace
