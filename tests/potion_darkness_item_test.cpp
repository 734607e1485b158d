// Potions, darkness and hidden items, played frame by frame.
#include <string>
#include <vector>

#include "objects/block.h"
#include "objects/darkness.h"
#include "objects/hidden_item.h"
#include "objects/p_light.h"
#include "objects/p_movable.h"
#include "objects/p_one_up.h"
#include "objects/player.h"
#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/render_internal.h"
#include "platform/surface.h"
#include "progress/records.h"
#include "scenes/fade.h"
#include "scenes/message_window.h"
#include "stage/object_tables.h"
#include "support/play_fixture.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr unsigned int kWhite = 0xFFFFFFFFu;
constexpr unsigned int kBlack = 0xFF000000u;
constexpr unsigned int kPotionColor = 0xFFE0C000u;
constexpr unsigned int kItemColor = 0xFFC000E0u;
constexpr int kLink = 60;

int ScreenX(int tileX) { return 32 * tileX + 16; }
int ScreenY(int tileY) { return 32 * tileY + 16 + 88; }

class PotionDarknessItemTest : public PlayFixture {
protected:
    PotionDarknessItemTest() {
        for (int code : {88, 89, 90}) g_TileImage[code] = SolidImage(32, 32, potionColor(code));
        for (int code : {100, 101, 102, 103, 118, 119}) g_TileImage[code] = SolidImage(32, 32, kItemColor);
        // A square of 32 x 32 at scale 1: a light's reach can be read off the mask exactly.
        g_LightImage = SolidImage(32, 32, kBlack);
    }

    static unsigned int potionColor(int code) { return kPotionColor + static_cast<unsigned int>(code - 88); }

    // Starts the run and brings the slime to rest on (x, y) with no fade running.
    void StartAt(const StageSketch& stage, int x, int y, int lives = 5, int area = 0) {
        StartRun(stage, 1, lives, 0, area, 0);
        Settle();
        PlaceSlime(x, y);
        g_Player->pixelX = 32 * x;
        g_Player->pixelY = 32 * y;
        g_FadeState = g_FadeAlpha = 0;
    }

    // Holds the arrow until the slime's tile changes (the frame in which objects see the new tile).
    void StepInto(int key) {
        const double x = g_Player->tileX, y = g_Player->tileY;
        for (int i = 0; i < 20 && g_Player->tileX == x && g_Player->tileY == y; ++i) Pass({key});
    }

    static unsigned int Field(int px, int py) { return Pixel(kBackBuffer, px, py + 88); }
};

struct PotionCase {
    int code;
    int sound;
};

class PotionPickUpTest : public PotionDarknessItemTest, public ::testing::WithParamInterface<PotionCase> {};

TEST_P(PotionPickUpTest, IsTakenOnceWithItsSoundAndThreeFramesOfFlash) {
    const PotionCase potion = GetParam();
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 4, 5, potion.code);
    StartAt(stage, 3, 5);
    Pass();
    EXPECT_EQ(Pixel(kBackBuffer, ScreenX(4), ScreenY(5)), potionColor(potion.code));

    StepInto(kKeyRight);
    EXPECT_EQ(g_Lives, potion.code == 88 ? 6 : 5);  // above the slimes the stage started with
    EXPECT_EQ(g_Player->movableBlock, potion.code == 89 ? 1 : 0);
    EXPECT_EQ(g_Player->lightLevel, potion.code == 90 ? 1 : 0);
    EXPECT_EQ(SoundPlays(potion.sound), 1);
    // The flash covers the field in the frame of the pick-up and the two after it.
    std::vector<unsigned int> flash{Field(400, 400)};
    for (int i = 0; i < 3; ++i) {
        Pass();
        flash.push_back(Field(400, 400));
    }
    EXPECT_EQ(flash, (std::vector<unsigned int>{kWhite, kWhite, kWhite, kGroundColor}));
    EXPECT_NE(Pixel(kBackBuffer, ScreenX(4), ScreenY(5)), potionColor(potion.code));

    // Walking off and back takes nothing more.
    Passes(20);
    StepInto(kKeyLeft);
    Passes(20);
    StepInto(kKeyRight);
    Pass();
    EXPECT_EQ(g_PlayerX, 4);
    EXPECT_EQ(g_Lives, potion.code == 88 ? 6 : 5);
    EXPECT_EQ(g_Player->lightLevel, potion.code == 90 ? 1 : 0);
    EXPECT_EQ(SoundPlays(potion.sound), 1);
    EXPECT_EQ(Field(400, 400), kGroundColor);
}

INSTANTIATE_TEST_SUITE_P(Potions, PotionPickUpTest,
                         ::testing::Values(PotionCase{88, 15}, PotionCase{89, 13}, PotionCase{90, 13}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(PotionDarknessItemTest, PotionsReactOnlyToASlimeOnTheirFloor) {
    StageSketch stage = OpenStage();
    for (int code : {88, 89, 90}) stage.Set(1, ObjectLayer, code - 84, 5, code);
    StartAt(stage, 4, 5);
    Passes(3);
    EXPECT_EQ(g_Lives, 5);
    EXPECT_EQ(g_OneUpPotionList.items[0]->available, 1);
    // Nor are they drawn on the slime's floor.
    for (int x : {5, 6}) EXPECT_EQ(Pixel(kBackBuffer, ScreenX(x), ScreenY(5)), kGroundColor) << x;
    EXPECT_EQ(Pixel(kBackBuffer, ScreenX(4) + 14, ScreenY(5) + 14), kGroundColor);  // beside the slime
}

// A slime that took a movable and two light potions leaves a pushable block that glows at its level.
TEST_F(PotionDarknessItemTest, HardenedBlockKeepsThePotionsAndGlowsInTheDark) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 4, 5, 89).Set(0, ObjectLayer, 5, 5, 90).Set(0, ObjectLayer, 6, 5, 90);
    stage.Set(0, ObjectLayer, 15, 15, 91);
    StartAt(stage, 3, 5);
    StepInto(kKeyRight);
    StepInto(kKeyRight);
    StepInto(kKeyRight);
    ASSERT_EQ(g_PlayerX, 6);
    EXPECT_EQ(g_Player->lightLevel, 2);
    // Scale 2.25 reaches 36 pixels from the slime's centre, level 0 would reach 16.
    const Darkness_c* dark = g_DarknessList.items[0];
    Passes(20);
    EXPECT_EQ(Pixel(dark->maskImage, 32 * 6 + 16 + 34, 32 * 5 + 16), kBlack);
    EXPECT_EQ(Pixel(dark->maskImage, 32 * 6 + 16 + 38, 32 * 5 + 16), kWhite);

    g_Player->hardenMode = 1;
    KillPlayer(32);
    Passes(32);
    ASSERT_EQ(g_BlockList.count, 1);
    EXPECT_EQ(g_BlockList.items[0]->pushable, 1);
    EXPECT_EQ(g_BlockList.items[0]->lightLevel, 2);
    Pass();
    EXPECT_EQ(Pixel(dark->maskImage, 32 * 6 + 16 + 34, 32 * 5 + 16), kBlack);
}

// A frame whose lights are those of the last keeps the mask; any change of place or picture redraws it.
TEST_F(PotionDarknessItemTest, MaskFollowsEveryChangeOfTheLights) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 0, 15, 91);
    StartAt(stage, 5, 5);
    Pass();
    const int mask = g_DarknessList.items[0]->maskImage;
    auto litAt = [&](int x) { return Pixel(mask, 32 * x + 16, 32 * 5 + 16) == kBlack; };
    EXPECT_TRUE(litAt(5));
    StepInto(kKeyRight);
    Pass();
    EXPECT_TRUE(litAt(6));
    EXPECT_FALSE(litAt(5));
    StepInto(kKeyLeft);
    Pass();
    EXPECT_TRUE(litAt(5));
    EXPECT_FALSE(litAt(6));
    // A clear light picture lights nothing.
    g_LightImage = CreateDrawableImage(160, 160, 1);
    Pass();
    EXPECT_FALSE(litAt(5));
}

// Ordinary darkness: lights for the slime, the stage blocks at scale 1.5 and the lasers at a quarter;
// complete darkness leaves the lasers dark.
TEST_F(PotionDarknessItemTest, MaskHoldsTheLightsAndDarkensTheFieldUnderIt) {
    for (int code : {91, 104}) {
        SCOPED_TRACE(code);
        StageSketch stage = OpenStage();
        stage.Set(0, ObjectLayer, 0, 15, code);
        stage.Set(0, ObjectLayer, 10, 8, 54);    // a stage block, light level 1
        stage.Set(0, ObjectLayer, 13, 13, 144);  // a laser emitter out of the slime's lines
        stage.Set(1, ObjectLayer, 1, 1, 54);     // a block on another floor lights nothing here
        stage.Set(0, ObjectLayer, 2, 12, 88);    // a potion in the dark
        stage.Set(0, ObjectLayer, 13, 2, 84);    // an enemy standing still
        StartAt(stage, 5, 5);
        Pass();
        const int mask = g_DarknessList.items[0]->maskImage;
        EXPECT_EQ(g_DarknessList.items[0]->complete, code == 104 ? 1 : 0);
        EXPECT_EQ(Pixel(mask, 32 * 5 + 16, 32 * 5 + 16), kBlack);
        EXPECT_EQ(Pixel(mask, 32 * 5 + 16 + 14, 32 * 5 + 16), kBlack);
        EXPECT_EQ(Pixel(mask, 32 * 5 + 16 + 18, 32 * 5 + 16), kWhite);
        EXPECT_EQ(Pixel(mask, 32 * 10 + 16 + 22, 32 * 8 + 16), kBlack);
        EXPECT_EQ(Pixel(mask, 32 * 10 + 16 + 26, 32 * 8 + 16), kWhite);
        EXPECT_EQ(Pixel(mask, 32 * 13 + 16 + 2, 32 * 13 + 16), code == 91 ? kBlack : kWhite);
        EXPECT_EQ(Pixel(mask, 32 * 13 + 16 + 6, 32 * 13 + 16), kWhite);
        EXPECT_EQ(Pixel(mask, 32 * 13 + 16 + 2, 32 * 2 + 16), code == 91 ? kBlack : kWhite);
        EXPECT_EQ(Pixel(mask, 32 * 13 + 16 + 6, 32 * 2 + 16), kWhite);
        EXPECT_EQ(Pixel(mask, 32 * 1 + 16, 32 * 1 + 16), kWhite);

        // Subtracting 240 of white leaves the ground black; the lights keep it.
        EXPECT_EQ(Field(32 * 3, 32 * 3), kBlack);
        EXPECT_EQ(Field(32 * 2 + 16, 32 * 12 + 16), kBlack);  // the objects are drawn before the darkness
        EXPECT_EQ(Field(32 * 10 + 16 + 20, 32 * 8 + 16), kGroundColor);
        EXPECT_EQ(Field(32 * 5 + 16, 32 * 5 + 16), kSlimeColor);  // drawn after the darkness
    }
}

// An image whose every pixel is set by paint(x, y).
template <typename Paint>
int PaintedImage(int width, int height, bool alpha, Paint paint) {
    const int handle = CreateBlankImage(width, height, alpha ? 1 : 0);
    ImageRef ref;
    EXPECT_TRUE(LookupImage(handle, ref));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) ref.surface->pixels[y * width + x] = paint(x, y);
    }
    return handle;
}

// The darkness drawn in parts (boxes where its mask is plain white, the mask elsewhere) gives the
// pixels of the whole mask subtracted at once, with soft lights that overlap, touch and leave the field.
TEST_F(PotionDarknessItemTest, DarknessDrawnInPartsGivesTheWholeMasksPixels) {
    // A soft light: clear corners, a ring of varied alpha, a solid middle.
    g_LightImage = PaintedImage(37, 29, true, [](int x, int y) {
        const int dx = 2 * x + 1 - 37, dy = 2 * y + 1 - 29, d = dx * dx + dy * dy;
        const unsigned int a = d > 37 * 37       ? 0u
                               : d > 37 * 37 / 3 ? 30u + static_cast<unsigned int>(x * 11 % 220)
                                                 : 255u;
        return a << 24 | static_cast<unsigned int>(x * 5 + y * 3);
    });
    const int ground = PaintedImage(800, 600, false, [](int x, int y) {
        return 0xFF000000u | (static_cast<unsigned int>((x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
    });
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 0, 15, 91);
    for (const auto& cell : {std::pair{0, 0}, {1, 1}, {15, 4}, {9, 8}, {10, 8}, {4, 15}})
        stage.Set(0, ObjectLayer, cell.first, cell.second, 54);
    stage.Set(0, ObjectLayer, 13, 13, 144);
    StartAt(stage, 5, 5);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        Pass({kKeyDown});
        Darkness_c& darkness = *g_DarknessList.items[0];
        darkness.Update();
        DrawImageAt(0, 0, ground, 0);
        darkness.Draw();
        const std::vector<unsigned int> parts = ScreenRegion(0, 88, 512, 600);
        DrawImageAt(0, 0, ground, 0);
        SelectBlendMode(kBlendSub, 240);
        DrawImageAt(0, 88, darkness.maskImage, 1);
        SelectBlendMode(kBlendNone, 255);
        ASSERT_EQ(parts, ScreenRegion(0, 88, 512, 600));
    }
}

TEST_F(PotionDarknessItemTest, LinkedDarknessLiftsWhileItsChannelIsOn) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 0, 15, 91).Set(0, LinkLayer, 0, 15, kLink);
    StartAt(stage, 5, 5);
    std::vector<unsigned int> ground;
    for (int channel : {0, 1, 1, 0}) {
        SwitchChannel(kLink) = channel;
        Pass();
        ground.push_back(Field(32 * 12, 32 * 3));
    }
    EXPECT_EQ(ground, (std::vector<unsigned int>{kBlack, kGroundColor, kGroundColor, kBlack}));
}

// A link outside the channels reads as a channel that is always off.
TEST_F(PotionDarknessItemTest, DarknessWithALinkBeyondTheChannelsStaysDark) {
    for (int link : {1024, 5000, -3}) {
        SCOPED_TRACE(link);
        StageSketch stage = OpenStage();
        stage.Set(0, ObjectLayer, 0, 15, 91).Set(0, LinkLayer, 0, 15, link);
        StartAt(stage, 5, 5);
        Pass();
        EXPECT_EQ(Field(32 * 12, 32 * 3), kBlack);
    }
}

TEST_F(PotionDarknessItemTest, DarknessOnAnotherFloorNeitherBuildsItsMaskNorDraws) {
    StageSketch stage = OpenStage();
    stage.Set(1, ObjectLayer, 0, 15, 91);
    StartAt(stage, 5, 5);
    Passes(3);
    EXPECT_EQ(Pixel(g_DarknessList.items[0]->maskImage, 100, 100), kBlack);  // as made, never filled
    EXPECT_EQ(Field(32 * 12, 32 * 3), kGroundColor);

    g_Floor = 1;
    Pass();
    EXPECT_EQ(Pixel(g_DarknessList.items[0]->maskImage, 100, 100), kWhite);
}

struct AreaCase {
    int area;
    int textKind;
};

class ItemAreaTest : public PotionDarknessItemTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ItemAreaTest, UnlinkedItemIsShownAndPickedOnceQueueingItsAreasText) {
    const AreaCase area = GetParam();
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 4, 5, 101);
    StartAt(stage, 3, 5, 5, area.area);
    const StageRecord* record = FindStageRecord(area.area, 0);
    ASSERT_EQ(g_HiddenItemList.count, 1);
    Pass();
    EXPECT_EQ(Pixel(kBackBuffer, ScreenX(4), ScreenY(5)), kItemColor);
    EXPECT_EQ(record->itemPicked, 0);

    StepInto(kKeyRight);
    EXPECT_EQ(record->itemPicked, 1);
    EXPECT_EQ(g_MessageQueue[0], 2);
    EXPECT_EQ(g_MessageKind[0], area.textKind);
    EXPECT_EQ(g_MessageQueue[1], -1);
    EXPECT_EQ(SoundPlays(21), 1);
    EXPECT_EQ(SoundPlays(20), 0);
    EXPECT_NE(Pixel(kBackBuffer, ScreenX(4), ScreenY(5)), kItemColor);

    Passes(20);
    EXPECT_EQ(SoundPlays(21), 1);
    EXPECT_EQ(g_MessageQueue[1], -1);
}

INSTANTIATE_TEST_SUITE_P(Areas, ItemAreaTest,
                         ::testing::Values(AreaCase{0, 0}, AreaCase{1, 0}, AreaCase{2, 1}, AreaCase{4, 3},
                                           AreaCase{6, 5}, AreaCase{7, 0}),
                         [](const auto& info) { return "Area" + std::to_string(info.param.area); });

TEST_F(PotionDarknessItemTest, LinkedItemAppearsWithItsChannelOnAnyFloorAndHidesAgain) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 4, 5, 118).Set(0, LinkLayer, 4, 5, kLink);
    stage.Set(1, ObjectLayer, 2, 2, 119).Set(1, LinkLayer, 2, 2, kLink + 1);
    StartAt(stage, 3, 5);
    HiddenItem_c* here = g_HiddenItemList.items[0];
    HiddenItem_c* upstairs = g_HiddenItemList.items[1];

    // Hidden: neither drawn nor picked.
    StepInto(kKeyRight);
    Pass();
    EXPECT_EQ(here->available, 1);
    EXPECT_EQ(FindStageRecord(0, 0)->itemPicked, 0);
    EXPECT_NE(Pixel(kBackBuffer, ScreenX(4), ScreenY(5)), kItemColor);
    EXPECT_EQ(SoundPlays(20), 0);

    // The item upstairs sounds each time it is shown again, with the slime on floor 0.
    std::vector<int> sounds;
    for (int channel : {1, 1, 0, 1}) {
        SwitchChannel(kLink + 1) = channel;
        Pass();
        sounds.push_back(SoundPlays(20));
    }
    EXPECT_EQ(sounds, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(upstairs->shown, 1);
    EXPECT_EQ(upstairs->available, 1);

    // Shown under a slime already standing on it: it sounds and is picked in the same frame.
    SwitchChannel(kLink) = 1;
    Pass();
    EXPECT_EQ(SoundPlays(20), 3);
    EXPECT_EQ(SoundPlays(21), 1);
    EXPECT_EQ(here->available, 0);
    EXPECT_EQ(FindStageRecord(0, 0)->itemPicked, 1);
    EXPECT_EQ(g_MessageQueue[0], 2);

    // Once picked it appears silently.
    SwitchChannel(kLink) = 0;
    Pass();
    SwitchChannel(kLink) = 1;
    Pass();
    EXPECT_EQ(SoundPlays(20), 3);
}

TEST_F(PotionDarknessItemTest, ItemWithALinkBeyondTheChannelsStaysHidden) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 4, 5, 100).Set(0, LinkLayer, 4, 5, 4000);
    StartAt(stage, 4, 5);
    Passes(3);
    EXPECT_EQ(g_HiddenItemList.items[0]->available, 1);
    EXPECT_EQ(FindStageRecord(0, 0)->itemPicked, 0);
    EXPECT_EQ(SoundPlays(20), 0);
}

TEST_F(PotionDarknessItemTest, PagesGoToTheFirstFreeEntryAndAFullQueueDropsThem) {
    StageSketch stage = OpenStage();
    stage.Set(0, ObjectLayer, 4, 5, 102).Set(0, ObjectLayer, 6, 5, 103);
    StartAt(stage, 3, 5, 5, 3);
    for (int i = 0; i < 3; ++i) {
        g_MessageQueue[i] = 7 + i;
        g_MessageKind[i] = -1;
    }
    StepInto(kKeyRight);
    EXPECT_EQ(g_MessageQueue[3], 2);
    EXPECT_EQ(g_MessageKind[3], 2);
    EXPECT_EQ(g_MessageQueue[4], -1);

    for (int i = 0; i < kMessageQueueSize; ++i) {
        g_MessageQueue[i] = 9;
        g_MessageKind[i] = -1;
    }
    Passes(20);
    StepInto(kKeyRight);
    Passes(20);
    StepInto(kKeyRight);
    ASSERT_EQ(g_PlayerX, 6);
    EXPECT_EQ(g_HiddenItemList.items[1]->available, 0);
    EXPECT_EQ(SoundPlays(21), 2);
    for (int i = 0; i < kMessageQueueSize; ++i) EXPECT_EQ(g_MessageKind[i], -1) << i;
}

}  // namespace
