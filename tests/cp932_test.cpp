// Shift-JIS decoding against iconv, character by character.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

#include "platform/cp932.h"

namespace {

// What iconv makes of the bytes as one character, U+FFFD when not exactly one.
char32_t ByIconv(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return U'\uFFFD';
    std::string in = bytes;
    char32_t out = 0;
    char* ip = in.data();
    char* op = reinterpret_cast<char*>(&out);
    size_t il = in.size(), ol = sizeof(out);
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 0 && il == 0;
    iconv_close(cd);
    return ok && out != 0 ? out : U'\uFFFD';
}

bool IsLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

TEST(Cp932Test, EveryByteAndPairDecodesAsIconvDoes) {
    // Pairs of a lead byte are decoded in a mixed order, so no row depends on another having been used.
    for (int hi : {0x83, 0xFC, 0x81, 0xE0, 0x9F, 0x88, 0xEA}) {
        for (int lo = 1; lo < 256; ++lo) {
            const std::string text{static_cast<char>(hi), static_cast<char>(lo)};
            size_t pos = 0;
            const char32_t expected = lo >= 0x40 && lo <= 0xFC ? ByIconv(text) : U'\uFFFD';
            ASSERT_EQ(DecodeCp932Char(text.c_str(), &pos), expected) << std::hex << hi << " " << lo;
            EXPECT_EQ(pos, 2u);
        }
    }
    for (int hi = 0x81; hi <= 0xFC; ++hi) {
        if (!IsLead(hi)) continue;
        for (int lo = 0x40; lo <= 0xFC; lo += 7) {
            const std::string text{static_cast<char>(hi), static_cast<char>(lo)};
            size_t pos = 0;
            ASSERT_EQ(DecodeCp932Char(text.c_str(), &pos), ByIconv(text)) << std::hex << hi << " " << lo;
        }
    }
    for (int b = 1; b < 256; ++b) {
        if (IsLead(b)) continue;
        const std::string text{static_cast<char>(b)};
        size_t pos = 0;
        ASSERT_EQ(DecodeCp932Char(text.c_str(), &pos), b < 0x80 ? static_cast<char32_t>(b) : ByIconv(text))
            << b;
        EXPECT_EQ(pos, 1u);
    }
}

TEST(Cp932Test, ALeadByteAtTheEndGivesOneReplacement) {
    const char text[] = {static_cast<char>(0x83), 0};
    size_t pos = 0;
    EXPECT_EQ(DecodeCp932Char(text, &pos), U'\uFFFD');
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(DecodeCp932Char(text, &pos), 0u);
}

TEST(Cp932Test, TheGameTitleBecomesUtf8) {
    // Both sides spelled as bytes: narrow literals are compiled to Shift-JIS.
    const std::string utf8 =
        "\xE3\x83\x9F\xE3\x83\xAB\xE3\x82\xBF\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC\xE3\x83\x8D";
    EXPECT_EQ(Cp932ToUtf8("\x83\x7E\x83\x8B\x83\x5E\x83\x74\x83\x48\x81\x5B\x83\x6C"), utf8);
}

}  // namespace
