// The transition's motion and drawing are not built yet; its capture of the old field is.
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

int UpdateStageScroll() { return 0; }
void DrawStageScroll() {}
