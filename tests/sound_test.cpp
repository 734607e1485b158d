// Sound handles: loading through the file layer, playbacks and volumes as the headless backend records.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/file.h"
#include "platform/headless.h"
#include "platform/kit.h"

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mf_sound_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_EQ(InitializeLibrary(), 0);
        HeadlessClearSoundEvents();
    }
    void TearDown() override {
        ShutdownLibrary();
        for (const std::string& file : files_) std::remove(file.c_str());
        rmdir(dir_.c_str());
    }
    std::string WriteFile(const char* name) {
        std::string path = dir_ + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("RIFF....WAVE", file);
        std::fclose(file);
        files_.push_back(path);
        return path;
    }

    std::string dir_;
    std::vector<std::string> files_;
};

TEST_F(SoundTest, PlaysAndStopsAreRecordedWithPathAndPlayType) {
    std::string path = WriteFile("jump.wav");
    int handle = LoadSoundFile(path.c_str(), 3, -1);
    ASSERT_NE(handle, -1);

    EXPECT_EQ(StartSoundPlayback(handle, kPlayOnce, 1), 0);
    EXPECT_EQ(StartSoundPlayback(handle, kPlayLoop, 1), 0);
    EXPECT_EQ(IsSoundPlaying(handle), 1);
    EXPECT_EQ(StopSoundPlayback(handle), 0);
    EXPECT_EQ(IsSoundPlaying(handle), 0);

    const std::vector<SoundEvent>& events = HeadlessSoundEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, SoundEventKind::kPlay);
    EXPECT_EQ(events[0].playType, 1);
    EXPECT_EQ(events[1].kind, SoundEventKind::kPlay);
    EXPECT_EQ(events[1].playType, 3);
    EXPECT_EQ(events[2].kind, SoundEventKind::kStop);
    for (const SoundEvent& event : events) EXPECT_EQ(event.path, path);
}

TEST_F(SoundTest, VolumeClampsToTheKitScale) {
    int handle = LoadSoundFile(WriteFile("bgm.mp3").c_str(), 3, -1);
    ASSERT_NE(handle, -1);
    const int asked[][2] = {{0, 0}, {128, 128}, {255, 255}, {256, 255}, {100000, 255}, {-1, 0}, {-500, 0}};
    for (const auto& [volume, applied] : asked) {
        HeadlessClearSoundEvents();
        EXPECT_EQ(SetSoundHandleVolume(volume, handle), 0);
        ASSERT_EQ(HeadlessSoundEvents().size(), 1u);
        EXPECT_EQ(HeadlessSoundEvents()[0].kind, SoundEventKind::kVolume);
        EXPECT_EQ(HeadlessSoundEvents()[0].volume, applied) << "asked " << volume;
    }
}

TEST_F(SoundTest, MissingFileGivesMinusOneAndOperationsOnInvalidHandlesDoNothing) {
    int missing = LoadSoundFile((dir_ + "/none.wav").c_str(), 3, -1);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
    for (int handle : {-1, 0, 12345}) {
        EXPECT_EQ(StartSoundPlayback(handle, kPlayOnce, 1), -1);
        EXPECT_EQ(StopSoundPlayback(handle), -1);
        EXPECT_EQ(SetSoundHandleVolume(100, handle), -1);
        EXPECT_EQ(IsSoundPlaying(handle), -1);
        EXPECT_EQ(ReleaseAnyHandle(handle), -1);
    }
    EXPECT_TRUE(HeadlessSoundEvents().empty());
}

TEST_F(SoundTest, ReleasedAndShutDownHandlesStopWorking) {
    int first = LoadSoundFile(WriteFile("a.wav").c_str(), 3, -1);
    int second = LoadSoundFile(WriteFile("b.wav").c_str(), 3, -1);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);

    EXPECT_EQ(ReleaseAnyHandle(first), 0);
    EXPECT_EQ(StartSoundPlayback(first, kPlayOnce, 1), -1);
    EXPECT_EQ(StartSoundPlayback(second, kPlayOnce, 1), 0);

    ShutdownLibrary();
    EXPECT_EQ(StartSoundPlayback(second, kPlayOnce, 1), -1);
    ASSERT_EQ(InitializeLibrary(), 0);
    EXPECT_EQ(StartSoundPlayback(second, kPlayOnce, 1), -1);
}

}  // namespace
