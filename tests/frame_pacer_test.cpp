// Frame deadlines: absolute, free of drift, and re-anchored when the loop falls far behind.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kMs = 1'000'000;

TEST(FramePacerTest, DeadlinesStayOnTheSixtiethGridWhateverTheFrameCosts) {
    FramePacer pacer;
    int64_t start = 1000 * kMs;
    pacer.Restart(start);
    int64_t now = start;
    int64_t deadline = 0;
    for (int64_t frame = 1; frame <= 600; ++frame) {
        now += (frame % 3 == 0 ? 20 : 5) * kMs;  // uneven frames, some late by a few ms
        deadline = pacer.NextDeadline(now);
        ASSERT_EQ(deadline, start + frame * FramePacer::kSecond / 60) << "frame " << frame;
        if (deadline > now) now = deadline;
    }
    EXPECT_EQ(deadline, start + 10 * FramePacer::kSecond) << "600 frames take exactly ten seconds";
}

TEST(FramePacerTest, FarBehindStartsAnewInsteadOfRacing) {
    FramePacer pacer;
    pacer.Restart(0);
    int64_t stall = 2000 * kMs;
    EXPECT_EQ(pacer.NextDeadline(stall), stall) << "no wait right after the stall";
    EXPECT_EQ(pacer.NextDeadline(stall + kMs), stall + FramePacer::kSecond / 60)
        << "then one period per frame";
}

}  // namespace
