/*
 * Slides from one stage's field to the next. The constructor captures the current 512 by 512
 * field, taken from screen row 88 down, as oldField. UpdateStageScroll moves a slowing scroll
 * offset and then holds, and DrawStageScroll shows newField rising under the old field. Both read
 * g_StageScroll.
 */
#include "scenes/stage_scroll.h"

#include "platform/draw.h"
#include "platform/image.h"
#include "system/game_globals.h"
#include "system/resources.h"

StageScroll_c* g_StageScroll = nullptr;

StageScroll_c::StageScroll_c()
    : oldField(CreateDrawableImage(512, 512, 0)),
      newField(CreateDrawableImage(512, 512, 0)),
      playerX(g_PlayerX),
      playerY(g_PlayerY) {
    DrawImageAt(32 * g_PlayerX, 32 * g_PlayerY + 88, g_PlayerImage[0], 1);
    CaptureDrawTarget(0, 88, 512, 600, oldField, 1);
}

StageScroll_c::~StageScroll_c() {
    ReleaseImageHandle(oldField);
    ReleaseImageHandle(newField);
}

namespace {

constexpr double kFieldHeight = 512.0;
constexpr double kHoldEnd = 767.0;
constexpr double kHoldStep = 4.0;
constexpr double kMinSpeed = 1.0;
constexpr double kSlowdown = 0.314;
constexpr int kFieldTop = 88;
constexpr int kScreenBottom = 600;

}  // namespace

int UpdateStageScroll() {
    StageScroll_c* scroll = g_StageScroll;
    if (scroll == nullptr) return 1;
    if (scroll->holdPos >= kHoldEnd) return 1;
    // Starting at 18, the speed drops 0.314 a frame until it is 1 or less: about 0.73 after 55
    // frames, when about 506 pixels are covered.
    if (scroll->speed > kMinSpeed) scroll->speed -= kSlowdown;
    scroll->scroll += scroll->speed;
    // Once the new field is in place it stays a moment before play goes on.
    if (scroll->scroll >= kFieldHeight) {
        // The hold always restarts from 512, whatever the overshoot; at 4 a frame it reaches 767
        // after 64 frames.
        if (scroll->holdPos < kFieldHeight) scroll->holdPos = kFieldHeight;
        scroll->holdPos += kHoldStep;
    }
    return scroll->holdPos >= kHoldEnd ? 1 : 0;
}

void DrawStageScroll() {
    const StageScroll_c* scroll = g_StageScroll;
    if (scroll == nullptr) return;
    if (scroll->holdPos >= kFieldHeight) {
        DrawImageAt(0, kFieldTop, scroll->newField, 0);
        return;
    }
    // The bounds come from the unrounded distance, so the two fields meet without a gap or overlap.
    const double distance = scroll->scroll;
    const int shift = static_cast<int>(distance);
    // At distance 100.4, 411 old rows from row 100 fill screen rows 88 to 498, and the new field
    // starts at row 499.
    DrawImagePart(0, kFieldTop, 0, shift, 512, static_cast<int>(kFieldHeight - distance), scroll->oldField, 0,
                  0);
    DrawImagePart(0, static_cast<int>(kScreenBottom - distance), 0, 0, 512,
                  static_cast<int>(distance + 512.0), scroll->newField, 0, 0);
}
