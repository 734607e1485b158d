// Randomness and the code page 932 character length.
#include <climits>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(RandomTest, DrawsEveryValueOfTheRangeEvenly) {
    // Twelve counters, because RandomUpTo(11) may return 11 as well as 0.
    int counts[12] = {};
    constexpr int kDraws = 120000;
    for (int i = 0; i < kDraws; ++i) {
        const int r = RandomUpTo(11);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 11);
        ++counts[r];
    }
    for (int count : counts) {
        // Each value should come up about 120000 / 12 = 10000 times, so every count must lie
        // strictly between 9000 and 11000.
        EXPECT_GT(count, kDraws / 12 * 9 / 10);
        EXPECT_LT(count, kDraws / 12 * 11 / 10);
    }
    // A bound of zero or below, down to INT_MIN, always yields 0.
    for (int n : {0, -1, INT_MIN}) EXPECT_EQ(RandomUpTo(n), 0);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(RandomUpTo(1), 1);
        EXPECT_GE(RandomUpTo(INT_MAX), 0);
    }
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
    SeedRandom(1234);
    int first[16];
    for (int& r : first) r = RandomUpTo(1000000);
    // Reseeding with the same seed must replay the same sixteen draws in the same order.
    SeedRandom(1234);
    for (int r : first) EXPECT_EQ(RandomUpTo(1000000), r);
}

TEST(MbcsTest, CharacterLength) {
    const struct {
        const char* text;
        int length;
    } cases[] =
        {
            {"", 0},         {"a", 1},        {"\x81\x40", 2}, {"\x9f\x7e", 2},
            {"\xe0\x40", 2}, {"\xfc\x40", 2}, {"\x80\x40", 1}, {"\xa0\x40", 1},
            {"\xdf\x40", 1}, {"\xfd\x40", 1}, {"\x82", 1},  // a lead byte before the end stands alone
        };
    for (const auto& c : cases) EXPECT_EQ(MbcsCharLength(c.text), c.length) << c.text;
    // A null string counts as length 0, the same as an empty one.
    EXPECT_EQ(MbcsCharLength(nullptr), 0);
}

}  // namespace
