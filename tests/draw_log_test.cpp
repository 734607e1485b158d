// The draw log: while on, every draw is recorded with its target, blend state and parameters, and each
// picture it meets is kept as it was before that draw; off, nothing is recorded.
#include <gtest/gtest.h>

#include <memory>

#include "platform/draw.h"
#include "platform/draw_log.h"
#include "platform/image.h"
#include "platform/image_table.h"
#include "support/render_fixture.h"

namespace {

class DrawLogTest : public RenderFixture {
protected:
    void TearDown() override {
        SetDrawLog(nullptr);
        RenderFixture::TearDown();
    }
};

TEST_F(DrawLogTest, RecordsEachDrawWithItsTargetBlendAndParameters) {
    // Two cells of one surface, as a sheet's are, and a drawable target with alpha.
    auto sheet = std::make_shared<Surface>(8, 4, true, 0x80102030u);
    const int left = AddImage(sheet, 0, 0, 4, 4, false), right = AddImage(sheet, 4, 0, 4, 4, false);
    const int target = CreateDrawableImage(6, 6, 1);
    ASSERT_NE(left, -1);
    ASSERT_NE(right, -1);
    ASSERT_NE(target, -1);
    const uint8_t coverage[2 * 3] = {1, 2, 99, 3, 4, 99};  // two rows of two, pitch three

    DrawLog log;
    SetDrawLog(&log);
    SelectDrawTarget(target);
    SelectBlendMode(kBlendAdd, 100);
    DrawImageAt(1, 2, left, 1);
    DrawRectShape(0, 0, 6, 6, PackColor(9, 9, 9), 1);
    SelectDrawTarget(kBackBuffer);
    SelectBlendMode(kBlendNone, 255);
    DrawImageRotated(8, 8, 2.0, 0.5, right, 1, 1);
    DrawImagePart(3, 4, 1, 1, 2, 2, right, 0, 0);
    BlendCoverageMask(5, 6, coverage, 2, 2, 3, 0xFF00FF00u);
    EXPECT_EQ(DrawImageAt(0, 0, 12345, 1), -1);  // no image: nothing drawn, nothing recorded
    SetDrawLog(nullptr);
    DrawRectShape(0, 0, 2, 2, PackColor(1, 1, 1), 1);

    ASSERT_EQ(log.ops.size(), 5u);
    const DrawOp& at = log.ops[0];
    EXPECT_EQ(at.kind, DrawOpKind::kImage);
    EXPECT_EQ(at.target, target);
    EXPECT_EQ(at.mode, kBlendAdd);
    EXPECT_EQ(at.strength, 100);
    EXPECT_EQ(at.handle, left);
    EXPECT_EQ(at.x1, 1);
    EXPECT_EQ(at.y1, 2);
    EXPECT_EQ(log.ops[1].kind, DrawOpKind::kRect);
    EXPECT_EQ(log.ops[1].color, PackColor(9, 9, 9));
    const DrawOp& turned = log.ops[2];
    EXPECT_EQ(turned.kind, DrawOpKind::kRotated);
    EXPECT_EQ(turned.target, kBackBuffer);
    EXPECT_EQ(turned.mode, kBlendNone);
    EXPECT_EQ(turned.scale, 2.0);
    EXPECT_EQ(turned.angle, 0.5);
    EXPECT_EQ(turned.mirror, 1);
    const DrawOp& part = log.ops[3];
    EXPECT_EQ(part.kind, DrawOpKind::kPart);
    EXPECT_EQ(part.srcX, 1);
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.transparent, 0);
    const DrawOp& glyph = log.ops[4];
    EXPECT_EQ(glyph.kind, DrawOpKind::kCoverage);
    EXPECT_EQ(glyph.coverage, (std::vector<uint8_t>{1, 2, 3, 4})) << "rows of width bytes, not of the pitch";

    // The cells share one picture; the target's is kept as before the first draw onto it.
    ASSERT_EQ(log.images.count(left), 1u);
    ASSERT_EQ(log.images.count(right), 1u);
    EXPECT_EQ(log.images[left].picture, log.images[right].picture);
    EXPECT_EQ(log.images[right].x, 4);
    EXPECT_EQ(log.pictures[log.images[left].picture].pixels, sheet->pixels);
    const Surface& before = log.pictures[log.images[target].picture];
    EXPECT_EQ(before.width, 6);
    EXPECT_TRUE(before.hasAlpha);
    EXPECT_EQ(before.pixels, std::vector<uint32_t>(36, 0u)) << "the picture as it was, not as drawn";
    EXPECT_TRUE(log.images[target].drawable);
    EXPECT_EQ(log.images.count(kBackBuffer), 1u);
}

TEST_F(DrawLogTest, StartingALogEmptiesItAndOffRecordsNothing) {
    DrawLog log;
    log.ops.push_back(DrawOp{});
    SetDrawLog(&log);
    EXPECT_TRUE(log.ops.empty());
    DrawLineSegment(0, 0, 5, 5, PackColor(1, 2, 3));
    DrawCircleShape(4, 4, 2, PackColor(1, 2, 3), 1);
    SetDrawLog(nullptr);
    DrawLineSegment(0, 0, 5, 5, PackColor(1, 2, 3));
    ASSERT_EQ(log.ops.size(), 2u);
    EXPECT_EQ(log.ops[0].kind, DrawOpKind::kLine);
    EXPECT_EQ(log.ops[1].kind, DrawOpKind::kCircle);
    EXPECT_EQ(log.ops[1].x2, 2) << "the radius";
}

}  // namespace
