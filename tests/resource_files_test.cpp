// The shipped pictures and sounds: every file the game and the editor load exists, loads through the
// kit with the geometry it is loaded with, and is in a format the players of the sounds accept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "platform/draw_log.h"
#include "platform/kit.h"
#include "support/headless_game.h"
#include "system/resources.h"

namespace {

// A sheet, or a whole image when cells is 0 (then width and height are its size, 0 when free).
struct ImageCase {
    const char* path;
    int cells, perRow, rows, width, height;
};

const ImageCase kImages[] = {
    // Shared images of the game.
    {"image/haikei_back.png", 0, 0, 0, 800, 600},
    {"image/map.png", 256, 16, 16, 32, 32},
    {"image/Player.png", 48, 8, 6, 32, 32},
    {"image/title/back.png", 0, 0, 0, 800, 600},
    {"image/title/title.png", 0, 0, 0, 0, 0},
    {"image/title/start.png", 0, 0, 0, 310, 90},
    {"image/title/end.png", 0, 0, 0, 0, 0},
    {"image/back2.PNG", 0, 0, 0, 0, 0},
    {"image/warp_32x64_55frames.png", 55, 55, 1, 32, 64},
    {"image/warp_blue.png", 55, 55, 1, 32, 64},
    {"image/warp_yellow.png", 55, 55, 1, 32, 64},
    {"image/warp_red.png", 55, 55, 1, 32, 64},
    {"image/title/start310x90_29.png", 29, 29, 1, 310, 90},
    {"image/title/end310x90_29.png", 29, 29, 1, 310, 90},
    {"image/submenu/submenu_up.png", 0, 0, 0, 414, 0},
    {"image/submenu/submenu_down.png", 0, 0, 0, 414, 0},
    {"image/submenu/submenu_back.png", 0, 0, 0, 414, 0},
    {"image/Light.png", 0, 0, 0, 0, 0},
    {"image/blaze_117x223_63frames.png", 63, 63, 1, 117, 223},
    {"image/EndImg.png", 0, 0, 0, 800, 600},
    // The stage select.
    {"image/selectback.jpg", 0, 0, 0, 0, 0},
    {"image/selectwindow1.png", 0, 0, 0, 192, 32},
    {"image/selectwindow2.png", 0, 0, 0, 160, 32},
    {"image/selectwindow4.png", 0, 0, 0, 0, 0},
    {"image/selectwindow3.png", 3, 1, 3, 192, 32},
    {"image/stageselect.png", 0, 0, 0, 800, 600},
    {"image/select_menu.png", 0, 0, 0, 0, 0},
    {"image/stagenumber.png", 15, 5, 3, 33, 33},
    {"image/selecteffect_80x80_30frames.png", 30, 30, 1, 80, 80},
    // The editor.
    {"image/Editor/Back.png", 0, 0, 0, 0, 0},
    {"image/Editor/Edit_PlusMinus.png", 2, 2, 1, 35, 35},
    {"image/Editor/Edit_UTab.png", 4, 1, 4, 122, 61},
    {"image/Editor/Edit_ProcB.png", 2, 1, 2, 100, 33},
    {"image/Editor/Edit_Pen.png", 2, 2, 1, 35, 35},
    {"image/Editor/AdditionalIcon.png", 256, 16, 16, 32, 32},
    {"image/Editor/LinkBG.png", 0, 0, 0, 0, 0},
    {"image/Editor/EnemyBG.png", 0, 0, 0, 0, 0},
};

const char* const kEventSounds[] = {
    "sound/gun10.wav",      "sound/coin04.wav",  "sound/cursor24.wav", "sound/fall06.wav",
    "sound/freeze03.wav",   "sound/kachi33.wav", "sound/mecha14.wav",  "sound/noise13.wav",
    "sound/on10.wav",       "sound/power07.wav", "sound/push59_c.wav", "sound/puu15.wav",
    "sound/fm004.wav",      "sound/on13_b.wav",  "sound/power11.wav",  "sound/clear1.mp3",
    "sound/cursor00_a.wav", "sound/mecha32.wav", "sound/cursor37.wav", "sound/push48.wav",
    "sound/power22.wav",    "sound/drag01.wav",
};

const char* const kMusic[] = {"sound/rocket13.mp3", "sound/kenkyuujo.mp3", "sound/jiguzagu.mp3",
                              "sound/yasagm.mp3"};

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

// Seconds of an MPEG-1 layer III file, from its frame headers; 0 when the first frame is not one.
double Mp3Seconds(const std::vector<uint8_t>& b) {
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    size_t at = 0;
    if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((b[6] & 127) << 21 | (b[7] & 127) << 14 | (b[8] & 127) << 7 | (b[9] & 127));
    int frames = 0, rate = 0;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xFE) != 0xFA) break;  // MPEG-1, layer III
        int bitrate = kBitrates[b[at + 2] >> 4], sampleRate = kRates[(b[at + 2] >> 2) & 3];
        if (bitrate == 0 || sampleRate == 0) break;
        rate = sampleRate;
        at += 144 * bitrate * 1000 / sampleRate + ((b[at + 2] >> 1) & 1);
        ++frames;
    }
    return rate ? frames * 1152.0 / rate : 0;
}

class ResourceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigureScreenMode(800, 600, 32, 60);
        ASSERT_EQ(InitializeLibrary(), 0);
    }
    void TearDown() override { ShutdownLibrary(); }

    ScopedWorkingDir dataDir_{RepoDataDir()};
};

TEST_F(ResourceFilesTest, EveryImageLoadsWithItsGeometry) {
    // Every picture the game and the editor load, and the credits' own, all at once: they keep well
    // within the bound of all pictures together.
    int credits = 0, creditsHeight = 0;
    ASSERT_EQ(ReadImageFileSize("image/EndCredits.png", &credits, &creditsHeight), 0);
    long long decoded = 4LL * credits * creditsHeight;
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.path);
        int whole = LoadImageFile(c.path, 0);
        ASSERT_GE(whole, 0);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(whole, &w, &h), 0);
        decoded += 4LL * w * h;
        if (c.cells == 0) {
            if (c.width) {
                EXPECT_EQ(w, c.width);
            }
            if (c.height) {
                EXPECT_EQ(h, c.height);
            }
            continue;
        }
        // A sheet is exactly its cells, so no cell is cut from the wrong place.
        EXPECT_EQ(w, c.perRow * c.width);
        EXPECT_EQ(h, c.rows * c.height);
        std::vector<int> handles(c.cells, -1);
        ASSERT_EQ(LoadImageSheet(c.path, c.cells, c.perRow, c.rows, c.width, c.height, handles.data(), 0), 0);
        for (int cell = 0; cell < c.cells; ++cell) {
            int cw = 0, ch = 0;
            ASSERT_EQ(GetImageSize(handles[cell], &cw, &ch), 0) << "cell " << cell;
            EXPECT_EQ(cw, c.width);
            EXPECT_EQ(ch, c.height);
        }
    }
    EXPECT_LE(4 * decoded, kAllPicturesBytes) << (decoded >> 20) << " MiB";
}

// Pictures drawn over other things must fit where they are drawn.
TEST_F(ResourceFilesTest, PicturesFitTheirPlacesOnTheScreen) {
    struct Fit {
        const char* path;
        int x, y, maxRight, maxBottom;
    };
    const Fit fits[] = {
        {"image/back2.PNG", 0, 0, 540, 88},            // the status strip leaves the message panel free
        {"image/title/title.png", 240, 80, 800, 315},  // the logo stays above the start item
        {"image/title/end.png", 480, 460, 800, 600},  {"image/select_menu.png", 470, 135, 800, 600},
        {"image/Editor/Back.png", 0, 0, 4096, 600},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.path);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(LoadImageFile(f.path, 0), &w, &h), 0);
        EXPECT_LE(f.x + w, f.maxRight);
        EXPECT_LE(f.y + h, f.maxBottom);
    }
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(LoadImageFile("image/Editor/Back.png", 0), &w, &h), 0);
    EXPECT_GE(w, 1018);  // the editor's controls reach x 1017
}

// The status bar as the play screen draws it: the strip at the top, and the mode sign of the current mode
// in the MODE gauge of the screen frame, its three tiles drawn twice their size centred at x 600 and
// these heights. Every part that shows must lie within the 800 x 600 picture, and the sign within its
// gauge, whose border is seen all round.
TEST_F(ResourceFilesTest, EveryStatusBarPartLiesWithinThePicture) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(LoadImageFile("image/back2.PNG", 0), &w, &h), 0);
    EXPECT_LE(w, 800);
    EXPECT_LE(h, 600);

    // The gauge: the well round (600, 500) in one colour, up to its border on every side.
    const int frame = LoadImageFile("image/haikei_back.png", 0);
    const unsigned int well = ReadImagePixel(frame, 600, 500);
    auto edge = [&](int dx, int dy) {
        int x = 600, y = 500;
        while (x >= 0 && x < 800 && y >= 0 && y < 600 && ReadImagePixel(frame, x, y) == well)
            x += dx, y += dy;
        return dx != 0 ? x : y;
    };
    const int left = edge(-1, 0), right = edge(1, 0), top = edge(0, -1), bottom = edge(0, 1);
    ASSERT_GT(left, 512);
    ASSERT_LT(right, 800);
    ASSERT_GE(top, 88);
    ASSERT_LT(bottom, 600) << "the gauge's lower border lies below the picture";
    const unsigned int border = ReadImagePixel(frame, left, 500);
    for (int x = left; x <= right; ++x)
        EXPECT_EQ(ReadImagePixel(frame, x, bottom), border) << "bottom x " << x;
    for (int x = left; x <= right; ++x) EXPECT_EQ(ReadImagePixel(frame, x, top), border) << "top x " << x;
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(ReadImagePixel(frame, left, y), border) << "left y " << y;
        EXPECT_EQ(ReadImagePixel(frame, right, y), border) << "right y " << y;
    }

    int tiles[256];
    ASSERT_EQ(LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, tiles, 0), 0);
    struct SignTile {
        int centreY, tile;
    };
    const SignTile signs[] = {{466, 105}, {530, 121}, {594, 137}, {530, 120}, {594, 136}};
    for (const SignTile& sign : signs) {
        int shown = 0;
        for (int ty = 0; ty < 32; ++ty)
            for (int tx = 0; tx < 32; ++tx) {
                if ((ReadImagePixel(tiles[sign.tile], tx, ty) >> 24) == 0) continue;
                ++shown;
                const int x = 600 - 32 + 2 * tx, y = sign.centreY - 32 + 2 * ty;
                ASSERT_TRUE(x > left && x + 1 < right && y > top && y + 1 < bottom)
                    << "tile " << sign.tile << " pixel " << tx << "," << ty << " at " << x << "," << y;
            }
        EXPECT_GT(shown, 0) << "tile " << sign.tile;
    }
}

// The clear screen's "メニューへ" runs from x 200 past the field into the MODE gauge, where the normal
// mode sign stands after every clear: its letters pass over the gauge's dark well, never over the sign.
TEST_F(ResourceFilesTest, TheClearScreensPromptPassesAboveTheModeSign) {
    LoadResources();
    DrawLog log;
    SetDrawLog(&log);
    DrawTextWithFont(200, 400, "メニューへ", PackColor(255, 255, 255), g_Font80, 0, 0);
    SetDrawLog(nullptr);
    std::set<std::pair<int, int>> ink;
    for (const DrawOp& op : log.ops) {
        if (op.kind != DrawOpKind::kCoverage) continue;
        for (int y = 0; y < op.height; ++y)
            for (int x = 0; x < op.width; ++x)
                if (op.coverage[static_cast<size_t>(y * op.width + x)] != 0)
                    ink.insert({op.x1 + x, op.y1 + y});
    }
    int inGauge = 0;
    for (const auto& [x, y] : ink) inGauge += x >= 568 && x < 632;
    ASSERT_GT(inGauge, 0) << "the prompt no longer reaches the gauge";

    struct SignTile {
        int centreY, tile;
    };
    const SignTile signs[] = {{466, 105}, {530, 121}, {594, 137}};
    int crossed = 0;
    for (const SignTile& sign : signs)
        for (int ty = 0; ty < 32; ++ty)
            for (int tx = 0; tx < 32; ++tx) {
                if ((ReadImagePixel(g_TileImage[sign.tile], tx, ty) >> 24) == 0) continue;
                const int x = 600 - 32 + 2 * tx, y = sign.centreY - 32 + 2 * ty;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) crossed += ink.count({x + dx, y + dy}) != 0;
            }
    EXPECT_EQ(crossed, 0);
}

// The pictures that the credits' lines name, in the order of the text.
std::vector<std::string> CreditsPictures() {
    std::ifstream in("text/EndText.txt", std::ios::binary);
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Directives come first, each '#' and a letter; "#I" makes the rest of the line a picture path.
        size_t at = 0;
        while (at + 1 < line.size() && line[at] == '#') {
            const char letter = line[at + 1];
            at += 2;
            if (letter == 'I') {
                paths.push_back(line.substr(at));
                break;
            }
        }
    }
    return paths;
}

// The closing picture is seen once, at the end of the ending: no picture of the credits shows it again,
// not even at another size.
TEST_F(ResourceFilesTest, TheCreditsDoNotShowTheClosingPicture) {
    const int closing = LoadImageFile("image/EndImg.png", 0);
    int cw = 0, ch = 0;
    ASSERT_EQ(GetImageSize(closing, &cw, &ch), 0);
    const std::vector<std::string> pictures = CreditsPictures();
    for (const std::string& path : pictures) {
        SCOPED_TRACE(path);
        const int picture = LoadImageFile(path.c_str(), 0);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(picture, &w, &h), 0);
        EXPECT_LE(50 + w, 800);  // a picture line stands at x 50
        // Mean difference of the colours over the picture and the closing one stretched to its size.
        double difference = 0;
        int samples = 0;
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 7) {
                const unsigned int a = ReadImagePixel(picture, x, y);
                const unsigned int b = ReadImagePixel(closing, x * cw / w, y * ch / h);
                for (int shift : {0, 8, 16})
                    difference += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
                samples += 3;
            }
        EXPECT_GT(difference / samples, 40.0) << "the credits show the closing picture";
    }
}

TEST_F(ResourceFilesTest, TransparentWhereTheGameDrawsThrough) {
    // The play field under the screen frame.
    int frame = LoadImageFile("image/haikei_back.png", 0);
    for (int y = 88; y < 600; y += 37)
        for (int x = 0; x < 512; x += 37) ASSERT_EQ(ReadImagePixel(frame, x, y) >> 24, 0u) << x << "," << y;
    EXPECT_EQ(ReadImagePixel(frame, 511, 599) >> 24, 0u);
    EXPECT_EQ(ReadImagePixel(frame, 600, 300) >> 24, 255u);
    // Tile 255 is the empty cell: text squares on empty object cells draw it over the ground.
    int tiles[256];
    ASSERT_EQ(LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, tiles, 0), 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(ReadImagePixel(tiles[255], x, y) >> 24, 0u);
    // The light disc clears the darkness mask: opaque black in the middle, nothing at the rim.
    int light = LoadImageFile("image/Light.png", 0);
    int w = 0, h = 0;
    GetImageSize(light, &w, &h);
    EXPECT_EQ(ReadImagePixel(light, w / 2, h / 2), 0xFF000000u);
    EXPECT_EQ(ReadImagePixel(light, 0, 0) >> 24, 0u);
}

TEST_F(ResourceFilesTest, EveryTileThatTheGameOrEditorDrawsHasAPicture) {
    int tiles[256];
    ASSERT_EQ(LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, tiles, 0), 0);
    std::vector<int> codes = {0,   16,  32,  194, 195, 196, 7,   8,   9,   10,  11,  12,  112, 113, 114,
                              115, 116, 117, 138, 139, 140, 141, 142, 143, 23,  24,  25,  26,  27,  28,
                              39,  40,  41,  42,  52,  53,  54,  55,  56,  57,  58,  59,  72,  73,  74,
                              75,  84,  85,  86,  87,  88,  89,  90,  91,  104, 100, 101, 102, 103, 118,
                              119, 105, 121, 137, 120, 136, 132, 148, 164, 180, 151, 192, 198};
    for (int c : {1, 2, 3, 4, 5, 6, 17, 18, 19, 20, 21, 22, 33, 34, 35, 36, 37, 38}) codes.push_back(c);
    for (int base : {48, 64, 80, 96, 128, 144, 160, 176})
        for (int f = 0; f < 4; ++f) codes.push_back(base + f);
    for (int c = 68; c <= 71; ++c) codes.push_back(c);
    for (int f = 0; f < 6; ++f) codes.push_back(106 + f), codes.push_back(122 + f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 12; ++col) codes.push_back(208 + 16 * row + col);
    for (int code : codes) {
        int opaque = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) opaque += (ReadImagePixel(tiles[code], x, y) >> 24) > 0;
        EXPECT_GT(opaque, 64) << "tile " << code;
    }
}

TEST_F(ResourceFilesTest, EverySoundLoadsAndIsPlayable) {
    for (const char* path : kEventSounds) {
        SCOPED_TRACE(path);
        EXPECT_GE(LoadSoundFile(path, 3, -1), 0);
        std::vector<uint8_t> b = ReadAll(path);
        ASSERT_GT(b.size(), 44u);
        if (std::string(path).ends_with(".mp3")) {
            EXPECT_GT(Mp3Seconds(b), 0.5);
            continue;
        }
        // 16-bit PCM mono WAV at 22.05 or 44.1 kHz, with at least a few milliseconds of sound.
        ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le16(b, 20), 1);
        EXPECT_EQ(Le16(b, 22), 1);
        uint32_t rate = Le32(b, 24);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        EXPECT_EQ(Le16(b, 34), 16);
        ASSERT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(Le32(b, 40), b.size() - 44);
        EXPECT_GT(Le32(b, 40), rate / 50);
    }
}

TEST_F(ResourceFilesTest, MusicLoadsAndLoopsForHalfAMinuteAtLeast) {
    for (const char* path : kMusic) {
        SCOPED_TRACE(path);
        EXPECT_GE(LoadSoundFile(path, 3, -1), 0);
        EXPECT_GE(Mp3Seconds(ReadAll(path)), 30.0);
    }
}

}  // namespace
