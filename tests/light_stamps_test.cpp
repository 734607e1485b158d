// Light stamps against the scaled draw they stand in for, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "objects/light_stamps.h"
#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/render_internal.h"
#include "platform/surface.h"
#include "support/render_fixture.h"

namespace {

// kTarget is the side of the square test target in pixels; Pixels reads its 64 * 64 = 4096 values
// row by row.
constexpr int kTarget = 64;

class LightStampsTest : public RenderFixture {
protected:
    void TearDown() override {
        // The stamps are given back before RenderFixture::TearDown runs.
        stamps.Release();
        RenderFixture::TearDown();
    }

    // An odd-sized light with clear corners, a soft ring and a solid middle, each pixel its own colour.
    static int MakeLight(int width, int height, bool alpha) {
        const int handle = CreateBlankImage(width, height, alpha ? 1 : 0);
        ImageRef ref;
        EXPECT_TRUE(LookupImage(handle, ref));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // dx and dy are twice the distance from the centre, so an odd size still has a
                // whole-number centre: for width 37, x = 18 gives dx = 0.
                const int dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
                // r is width squared, in the same doubled units, so the circle touches the left
                // and right edges. Points with d > r are clear, points with d > r / 2 form the
                // ring, and the rest are solid.
                const int d = dx * dx + dy * dy, r = width * width;
                // The ring's alpha, 40 + x * 7 % 200, falls between 40 and 239, so the ring is
                // neither clear nor solid and neighbouring columns differ.
                const uint32_t a = d > r ? 0u : d > r / 2 ? 40u + static_cast<uint32_t>(x * 7 % 200) : 255u;
                // The alpha goes in the top byte, and the colour is masked to the low 24 bits so
                // it cannot spill into the alpha.
                ref.surface->pixels[y * width + x] =
                    a << 24 | (static_cast<uint32_t>(x * 31 + y * 17) & 0xFFFFFFu);
            }
        }
        return handle;
    }

    static std::vector<uint32_t> Pixels(int target) {
        std::vector<uint32_t> out;
        for (int y = 0; y < kTarget; ++y) {
            for (int x = 0; x < kTarget; ++x) out.push_back(ReadImagePixel(target, x, y));
        }
        return out;
    }

    static void Clear(int target, unsigned int color = PackColor(200, 210, 220)) {
        SelectDrawTarget(target);
        // The opaque rectangle covers the whole target, and the default colour is not white.
        DrawRectShape(0, 0, kTarget, kTarget, color, 1);
    }

    LightStamps stamps;
};

TEST_F(LightStampsTest, StampsGiveTheScaledDrawAtEveryCentreAndEdge) {
    // Several of these scales give sizes that are not whole pixels; for the 37-pixel light, 0.3
    // gives 11.1.
    const double scales[] = {0.25, 0.3, 1.0 / 2.25, 1.0 / 1.5, 1.0, 1.5, 2.25};
    // The centres cover the middle, the corner at 0,0 and points past every edge, such as -9,-12
    // and 70,3 and 5,80, so clipped draws are compared too.
    const int centres[][2] = {{-9, -12}, {0, 0}, {15, 7}, {31, 32}, {63, 60}, {70, 3}, {5, 80}};
    for (bool alpha : {true, false}) {
        const int light = MakeLight(37, 29, alpha);
        const int direct = CreateDrawableImage(kTarget, kTarget, 0);
        const int stamped = CreateDrawableImage(kTarget, kTarget, 0);
        for (double scale : scales) {
            stamps.Prepare(light, scale);
            for (const auto& centre : centres) {
                Clear(direct);
                // The reference is a rotated draw with angle 0.0 at the same scale.
                DrawImageRotated(centre[0], centre[1], scale, 0.0, light, 1, 0);
                Clear(stamped);
                ASSERT_TRUE(stamps.Draw(centre[0], centre[1], scale));
                SelectDrawTarget(kBackBuffer);
                // All 4096 pixels must match exactly.
                ASSERT_EQ(Pixels(stamped), Pixels(direct))
                    << "alpha " << alpha << " scale " << scale << " centre " << centre[0] << "," << centre[1];
            }
        }
    }
}

// Lights drawn onto white in one go give the white fill and the scaled draws one after another, and
// the parts they tell lie as the pixels do: every white part white, parts tiling the target.
TEST_F(LightStampsTest, LightsOnWhiteGiveTheBlendedDrawWhereverTheyOverlap) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> lights;  // cx, cy, scale index
    };
    const double scales[] = {0.25, 1.0, 1.5};
    const Case cases[] = {
        {"none", {}},
        {"apart", {{10, 10, 0}, {50, 50, 0}, {10, 54, 1}}},
        {"overlapping", {{20, 20, 2}, {30, 24, 1}, {34, 30, 0}}},
        {"one inside another", {{32, 32, 2}, {30, 34, 0}, {32, 32, 2}}},
        {"side by side in rows, then across both", {{12, 20, 0}, {52, 20, 0}, {32, 22, 2}}},
        {"boxes touching at an edge", {{8, 8, 1}, {8 + 2 * 20, 8, 1}}},
        {"clipped at the edges", {{-4, 60, 2}, {66, -2, 2}, {32, 32, 0}}},
        {"outside the target", {{-60, 20, 0}, {20, 200, 1}}},
    };
    const int light = MakeLight(37, 29, true);
    // All three scales are prepared from the one picture; preparing the same picture again keeps
    // the scales already made.
    for (double scale : scales) stamps.Prepare(light, scale);
    const int direct = CreateDrawableImage(kTarget, kTarget, 0);
    const int stamped = CreateDrawableImage(kTarget, kTarget, 0);
    const unsigned int white = PackColor(255, 255, 255);
    for (const Case& c : cases) {
        Clear(direct, white);
        std::vector<LightStamps::Spot> spots;
        for (const auto& l : c.lights) {
            DrawImageRotated(l[0], l[1], scales[l[2]], 0.0, light, 1, 0);
            spots.push_back({l[0], l[1], scales[l[2]]});
        }
        Clear(stamped);  // not white: every pixel must be written
        // kTarget is passed as the target's size.
        ASSERT_TRUE(stamps.DrawOnWhite(spots, kTarget));
        SelectDrawTarget(kBackBuffer);
        ASSERT_EQ(Pixels(stamped), Pixels(direct)) << c.name;

        // cover counts how many parts hold each pixel. A count of exactly 1 everywhere means white
        // and lit parts never overlap and leave no pixel out.
        std::vector<int> cover(kTarget * kTarget, 0);
        for (const auto& r : stamps.WhiteParts()) {
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) {
                    ++cover[y * kTarget + x];
                    // Every pixel inside a white part must read as pure white.
                    ASSERT_EQ(ReadImagePixel(stamped, x, y), white) << c.name << " " << x << "," << y;
                }
            }
        }
        for (const auto& r : stamps.LitParts()) {
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) ++cover[y * kTarget + x];
            }
        }
        EXPECT_EQ(cover, std::vector<int>(kTarget * kTarget, 1)) << c.name;
    }
}

// A light without a stamp leaves the target as it was and the parts empty; its owner draws it another way.
TEST_F(LightStampsTest, LightsOnWhiteWithAMissingStampDrawNothing) {
    const int light = MakeLight(37, 29, true);
    stamps.Prepare(light, 1.0);
    const int target = CreateDrawableImage(kTarget, kTarget, 0);
    // Only scale 1.0 is prepared, so a single spot at 1.0 draws and fills LitParts.
    ASSERT_TRUE(stamps.DrawOnWhite({{20, 20, 1.0}}, kTarget));
    EXPECT_FALSE(stamps.LitParts().empty());
    Clear(target);
    const std::vector<uint32_t> before = Pixels(target);
    // The 1.5 spot has no stamp, so the whole call returns false and even the 1.0 spot is not
    // drawn. The parts from the earlier call are emptied, not kept.
    EXPECT_FALSE(stamps.DrawOnWhite({{20, 20, 1.0}, {40, 40, 1.5}}, kTarget));
    SelectDrawTarget(kBackBuffer);
    EXPECT_EQ(Pixels(target), before);
    EXPECT_TRUE(stamps.WhiteParts().empty());
    EXPECT_TRUE(stamps.LitParts().empty());
}

TEST_F(LightStampsTest, AnUnpreparedScaleOrAnotherPictureDrawsNothing) {
    // The two pictures have the same size and pixels but different handles.
    const int first = MakeLight(20, 20, true), second = MakeLight(20, 20, true);
    stamps.Prepare(first, 0.5);
    EXPECT_TRUE(stamps.Draw(8, 8, 0.5));
    // Scale 1.5 was never prepared for the first picture.
    EXPECT_FALSE(stamps.Draw(8, 8, 1.5));
    // Stamps of the first picture are given back when another one is stamped.
    stamps.Prepare(second, 1.5);
    EXPECT_FALSE(stamps.Draw(8, 8, 0.5));
    EXPECT_TRUE(stamps.Draw(8, 8, 1.5));
    stamps.Release();
    EXPECT_FALSE(stamps.Draw(8, 8, 1.5));
    // Preparing handle -1 makes no stamp, so Draw returns false.
    stamps.Prepare(-1, 1.0);
    EXPECT_FALSE(stamps.Draw(8, 8, 1.0));
}

}  // namespace
