#include "objects/rain.h"

#include "platform/draw.h"
#include "platform/sound.h"
#include "scenes/ending.h"
#include "scenes/message_window.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

int g_FinalTriggerFired = 0;
int g_EndingNext = 0;

namespace {

constexpr int kTile = 151;
constexpr int kEndingScene = 11;
// The closing messages are these pages of the stage's own text; the last one only marks their end and
// is never typed.
constexpr int kFirstClosingPage = 2;
constexpr int kEndMarkPage = 8;
constexpr int kStageTextKind = -1;

void StartEnding() {
    if (g_Ending != nullptr) {
        g_Ending->scrollY = kEndingStartScroll;
        g_Ending->phase = 0;
        g_Ending->frameCount = 0;
    }
    g_Scene = kEndingScene;
    g_EndingNext = 0;
}

}  // namespace

Rain_C::Rain_C(int floor, int x, int y)
    : CCbase(floor, x, y, g_RainList.count, LiveCell(floor, LinkLayer, x, y)) {}

void Rain_C::Update() {
    if (g_EndingNext == 1) StartEnding();

    if (g_FinalTriggerFired == 0 && g_PlayerX == x && g_PlayerY == y + 1 && g_Floor == floor) {
        for (int page = kFirstClosingPage; page <= kEndMarkPage; ++page) AddMessagePage(page, kStageTextKind);
        StopSoundPlayback(g_BgmPlay1);
        StopSoundPlayback(g_BgmPlay2);
        StartSoundPlayback(g_BgmTitle, kPlayLoop, 1);
        g_FinalTriggerFired = 1;
    }

    // The slime's input stays withheld once fired, so an end mark lost to a full queue (the queue then
    // runs dry) must end the messages too, or the game would be stuck.
    // Once the ending has begun (also by a second trigger this frame) the closing messages are done.
    if (g_Scene == kEndingScene || g_EndingNext == 1) return;
    if (g_FinalTriggerFired == 1 && (g_MessageQueue[0] == kEndMarkPage || g_MessageQueue[0] == -1)) {
        g_EndingNext = 1;
        ResetMessageQueue();
    }
}

void Rain_C::Draw() {
    if (floor == g_Floor) DrawImageAt(32 * x, 32 * y + 88, g_TileImage[kTile], 1);
}
