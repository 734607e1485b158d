// Sound handles: loading through the file layer, playbacks and volumes as the headless backend records.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file.h"
#include "platform/file_access.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "platform/sound_decode.h"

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

    std::string WriteBytes(const char* name, const std::string& bytes) {
        std::string path = dir_ + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        files_.push_back(path);
        return path;
    }

    std::string dir_;
    std::vector<std::string> files_;
};

std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// A PCM WAV of dataBytes zero bytes; a tiny rate makes a short file play for hours.
std::string Wav(uint32_t rate, int channels, int bits, uint32_t dataBytes) {
    const int block = channels * bits / 8;
    const std::string fmt =
        Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
    return "RIFF" + Le(36 + dataBytes, 4) + "WAVE" + "fmt " + Le(16, 4) + fmt + "data" + Le(dataBytes, 4) +
           std::string(dataBytes, '\0');
}

// A WAV whose fmt chunk is WAVE_FORMAT_EXTENSIBLE with the sub-format subFormat (1 PCM, 0x11 IMA ADPCM),
// or the plain tag format when subFormat is 0.
std::string WavOf(int format, int subFormat, uint32_t rate, int channels, int bits, int block,
                  uint32_t dataBytes) {
    std::string fmt = Le(subFormat != 0 ? 0xFFFE : format, 2) + Le(channels, 2) + Le(rate, 4) +
                      Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
    if (subFormat != 0) {
        fmt += Le(22, 2) + Le(bits, 2) + Le(channels == 1 ? 4 : 3, 4) + Le(subFormat, 2) +
               std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return "RIFF" + Le(20 + fmt.size() + dataBytes, 4) + "WAVE" + "fmt " + Le(fmt.size(), 4) + fmt + "data" +
           Le(dataBytes, 4) + std::string(dataBytes, '\0');
}

// Layer III frame headers at 8 kbps and 8 kHz, mono, no CRC: 72 bytes for 72 ms (576 samples) of silence
// each. The reserved version bits 01 are read as MPEG-2.5 by libmpg123.
const char kMpeg25Frame[] = "\xFF\xE3\x18\xC0";
const char kReservedVersionFrame[] = "\xFF\xEB\x18\xC0";
constexpr int kSamplesPerFrame = 576;

std::string Mp3Frames(const char* header, int frames) {
    const std::string frame = std::string(header, 4) + std::string(68, '\0');
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

// An ID3v2 header: version, flags and the four size bytes as given.
std::string Id3(const char* versionAndFlags, const char* size) {
    return "ID3" + std::string(versionAndFlags, 3) + std::string(size, 4);
}

std::string LowRateMp3(int frames) {
    return Id3("\x03\x00\x00", "\x00\x00\x00\x00") + Mp3Frames(kMpeg25Frame, frames);
}

// Frames behind headers that a parser of headers takes for no sound: the decoder plays all of them.
std::string ReservedVersionMp3(int frames) {
    return Id3("\x03\x00\x00", "\x00\x00\x00\x00") + Mp3Frames(kReservedVersionFrame, frames);
}
// Size bytes with their high bits set are no synchsafe size: the tag is not taken as one.
std::string UnsynchsafeTagMp3(int frames) {
    return Id3("\x03\x00\x00", "\xFF\xFF\xFF\xFF") + Mp3Frames(kMpeg25Frame, frames);
}
// A tag of major version 0xFF whose size covers every frame.
std::string TagVersionFfMp3(int frames) {
    const uint32_t size = static_cast<uint32_t>(frames) * 72;
    const char sizeBytes[4] = {static_cast<char>(size >> 21 & 127), static_cast<char>(size >> 14 & 127),
                               static_cast<char>(size >> 7 & 127), static_cast<char>(size & 127)};
    return Id3("\xFF\x00\x00", sizeBytes) + Mp3Frames(kMpeg25Frame, frames);
}

// Free-format frames (bitrate index 0): a frame's length is only where the next one starts.
std::string FreeFormatMp3(int frames) {
    std::string frame = std::string("\xFF\xE3\x08\xC0", 4) + std::string(20, '\0');
    std::string out = Id3("\x03\x00\x00", "\x00\x00\x00\x00");
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

// A 16-bit mono WAV whose data chunk claims claimedBytes but whose file ends after heldBytes of them,
// holding the counting bytes 0, 1, 2, ...
std::string CutShortWav(uint32_t rate, uint32_t claimedBytes, uint32_t heldBytes) {
    std::string wav = Wav(rate, 1, 16, 0);
    wav.replace(40, 4, Le(claimedBytes, 4));
    for (uint32_t i = 0; i < heldBytes; ++i) wav += static_cast<char>(i);
    return wav;
}

// What the mixer holds for frames of mono 8 kHz sound.
long long MixerBytesAt8kHz(long long frames) { return (frames * 44100 + 7999) / 8000 * 4; }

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

// Memory follows a sound's length, not its file's: a sound that decodes beyond its bound is refused with
// a message, as a broken file is, whatever its headers say.
TEST_F(SoundTest, SoundsTooLongForMemoryAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case kCases[] = {
        {"short.wav", Wav(22050, 1, 16, 20000), true},
        {"slow.wav", Wav(1, 1, 16, 400000), false},  // 400 KB at 1 Hz: two days of sound
        {"hour.mp3", LowRateMp3(50000), false},      // 3.6 MB, one hour
        {"minute.mp3", LowRateMp3(800), true},
        // Six minutes each where a parser of headers finds none.
        {"reserved-version.mp3", ReservedVersionMp3(5000), false},
        {"unsynchsafe-tag.mp3", UnsynchsafeTagMp3(5000), false},
        {"tag-version-ff.mp3", TagVersionFfMp3(5000), false},
        // The data chunk claims thirteen hours; the file holds one second of them.
        {"cut-short.wav", CutShortWav(22050, 0x7FFFFFF0, 44100), true},
        {"cut.wav", "RIFF", true},  // nothing to decode
        {"cut.mp3", "ID3", true},
        {"other.ogg", "OggS" + std::string(5000, '\0'), false},
        // The extensible header is sized by its sub-format: PCM as PCM, at 1 Hz two days again.
        {"extensible.wav", WavOf(1, 1, 44100, 2, 16, 4, 40000), true},
        {"extensible-slow.wav", WavOf(1, 1, 1, 1, 16, 2, 400000), false},
        {"float.wav", WavOf(3, 0, 44100, 1, 32, 4, 40000), true},
        // IMA ADPCM decodes to about four samples a byte, and past the mixer's length arithmetic when the
        // file is large: a compressed kind is refused however it is labelled, as is any fmt the decoder
        // would not read sample for sample.
        {"adpcm-extensible.wav", WavOf(0, 0x11, 8000, 1, 4, 2048, 2048 * 32), false},
        {"adpcm.wav", WavOf(0x11, 0, 8000, 1, 4, 2048, 2048 * 32), false},
        {"alaw.wav", WavOf(6, 0, 8000, 1, 8, 1, 8000), false},
        {"bad-block.wav", WavOf(1, 0, 8000, 1, 16, 2048, 2048 * 32), false},
        {"six-channels.wav", WavOf(1, 0, 8000, 6, 16, 12, 12000), false},
        // Free-format frames decode as any others, and are bounded as they decode; a tag that claims more
        // than the file holds leaves nothing to play.
        {"free.mp3", FreeFormatMp3(1000), true},
        {"free-long.mp3", FreeFormatMp3(5000), false},
        {"long-tag.mp3", "ID3" + std::string("\x03\x00\x00\x00\x7F\x7F", 6) + std::string(5000, '\0'), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteBytes(c.name, c.bytes);
        testing::internal::CaptureStderr();
        const int handle = LoadSoundFile(path.c_str(), 3, -1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(handle != -1, c.loads);
        EXPECT_EQ(said.find(path) != std::string::npos, !c.loads) << said;
        if (handle != -1) ReleaseAnyHandle(handle);
    }
}

// The decoder stops where the sound would pass its bound; below it, the sound is what the file holds.
TEST(SoundDecodeTest, DecodingStopsAtTheBoundAndNeverPastTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        long long bound;
        SoundDecodeResult result;
        long long frames;
    };
    const long long tenFrames = MixerBytesAt8kHz(10 * kSamplesPerFrame);
    const Case kCases[] = {
        {"reserved version", ReservedVersionMp3(10), tenFrames, SoundDecodeResult::kDecoded,
         10 * kSamplesPerFrame},
        {"reserved version, bound passed", ReservedVersionMp3(10), tenFrames - 4, SoundDecodeResult::kTooLong,
         0},
        {"unsynchsafe tag", UnsynchsafeTagMp3(10), tenFrames, SoundDecodeResult::kDecoded,
         10 * kSamplesPerFrame},
        {"unsynchsafe tag, bound passed", UnsynchsafeTagMp3(10), tenFrames - 4, SoundDecodeResult::kTooLong,
         0},
        {"tag version 0xFF", TagVersionFfMp3(10), tenFrames, SoundDecodeResult::kDecoded,
         10 * kSamplesPerFrame},
        {"tag version 0xFF, bound passed", TagVersionFfMp3(10), tenFrames - 4, SoundDecodeResult::kTooLong,
         0},
        // An odd byte at the end is half a frame: not read.
        {"wav cut short", CutShortWav(8000, 40000, 1001), MixerBytesAt8kHz(500), SoundDecodeResult::kDecoded,
         500},
        {"wav cut short, bound passed", CutShortWav(8000, 40000, 1001), MixerBytesAt8kHz(500) - 4,
         SoundDecodeResult::kTooLong, 0},
        {"wav cut in its fmt chunk", Wav(8000, 1, 16, 0).substr(0, 30), 1 << 20, SoundDecodeResult::kNotSound,
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        DecodedSound sound;
        EXPECT_EQ(DecodeSound(bytes, c.bound, sound), c.result);
        EXPECT_EQ(SoundFrames(sound), c.frames);
        EXPECT_LE(HeldSoundBytes(sound), c.bound);
        if (c.frames > 0) EXPECT_EQ(sound.rate, 8000);
    }
    // The cut-short WAV's samples are the file's, as far as it goes.
    const std::string wav = CutShortWav(8000, 40000, 1001);
    DecodedSound sound;
    ASSERT_EQ(DecodeSound(std::vector<uint8_t>(wav.begin(), wav.end()), 1 << 20, sound),
              SoundDecodeResult::kDecoded);
    EXPECT_EQ(sound.format, SampleFormat::kS16);
    EXPECT_EQ(sound.samples, std::vector<uint8_t>(wav.begin() + 44, wav.end() - 1));
}

// Every shipped sound comes out as long as the mixer's own loader made it: its lengths in the mixer's
// format, taken from that loader before the game decoded sounds itself.
TEST(SoundDecodeTest, ShippedSoundsKeepTheMixersLengths) {
    struct Case {
        const char* name;
        long long mixerBytes;
    };
    const Case kCases[] = {
        {"clear1.mp3", 564480},     {"coin04.wav", 74088},     {"cursor00_a.wav", 21168},
        {"cursor24.wav", 61736},    {"cursor37.wav", 10584},   {"drag01.wav", 74088},
        {"fall06.wav", 141120},     {"fm004.wav", 158760},     {"freeze03.wav", 123472},
        {"gun10.wav", 88200},       {"jiguzagu.mp3", 5462708}, {"kachi33.wav", 21168},
        {"kenkyuujo.mp3", 6773760}, {"mecha14.wav", 79376},    {"mecha32.wav", 38808},
        {"noise13.wav", 141120},    {"on10.wav", 28224},       {"on13_b.wav", 26456},
        {"power07.wav", 88200},     {"power11.wav", 105840},   {"power22.wav", 158760},
        {"push48.wav", 123472},     {"push59_c.wav", 35280},   {"puu15.wav", 97016},
        {"rocket13.mp3", 5644800},  {"yasagm.mp3", 6350400},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile((std::string("data/sound/") + c.name).c_str(), bytes));
        DecodedSound sound;
        ASSERT_EQ(DecodeSound(bytes, kMostSoundBytes, sound), SoundDecodeResult::kDecoded);
        EXPECT_EQ(MixerBytes(sound), c.mixerBytes);
    }
}

// All sounds together have a bound as well: 8-bit mono at 4410 Hz decodes to forty times its bytes.
TEST_F(SoundTest, SoundsBeyondTheSharedBoundAreRefusedUntilOneIsReleased) {
    const std::string path = WriteBytes("long.wav", Wav(4410, 1, 8, 1 << 20));
    int handles[3];
    for (int& handle : handles) {
        handle = LoadSoundFile(path.c_str(), 3, -1);
        ASSERT_NE(handle, -1);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("memory left"), std::string::npos);
    ReleaseAnyHandle(handles[1]);
    EXPECT_NE(LoadSoundFile(path.c_str(), 3, -1), -1);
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
