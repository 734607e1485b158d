/*
 * Runs the clear screen over a play capture made at the clear. UpdateStageClear types the message
 * one byte per 10 frames. After frame 160, Z switches to the stage select, swaps the music and
 * resets frame and text for the next clear. DrawStageClear darkens the capture with a translucent
 * black rectangle, then draws the typed message, any save-failure notice and a blinking prompt.
 */
#include "scenes/stage_clear.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "progress/save_file.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

StageClear_c* g_StageClear = nullptr;
char g_ClearText[kClearTextSize] = {};

namespace {

constexpr char kClearMessage[] = "ステージクリア!!";
constexpr int kTypedFrames = 160;  // the whole message stands from here; Z is taken after it
constexpr int kFramesPerByte = 10;
constexpr int kBlinkFrames = 30;

// The message cut after `bytes` bytes, never through the middle of a double-byte character.
void TypeClearText(int bytes) {
    // The length excludes the terminating NUL.
    const int length = static_cast<int>(sizeof(kClearMessage)) - 1;
    if (bytes > length) bytes = length;
    int shown = 0;
    // For example, if bytes is 3 and the first character is a lead byte, 2 bytes are taken; the
    // next double-byte character would reach byte 4, so 2 are shown.
    while (shown < bytes) {
        const int width = IsCp932LeadByte(static_cast<unsigned char>(kClearMessage[shown])) ? 2 : 1;
        if (shown + width > bytes) break;
        shown += width;
    }
    std::memcpy(g_ClearText, kClearMessage, static_cast<size_t>(shown));
    g_ClearText[shown] = '\0';
}

}  // namespace

StageClear_c::StageClear_c() : capture(CreateDrawableImage(800, 600, 1)) {}

int UpdateStageClear() {
    StageClear_c& clear = *g_StageClear;
    if (clear.frame > kTypedFrames && IsPressFrame(CKey::GetInstance()->Z)) {
        g_Scene = 10;
        StopSoundPlayback(g_BgmPlay1);
        StopSoundPlayback(g_BgmPlay2);
        StartSoundPlayback(g_BgmSelect, kPlayLoop, 1);
        clear.frame = 0;
        g_ClearText[0] = '\0';
        return 1;
    }
    // For example, frame 25 types 2 bytes.
    TypeClearText(clear.frame / kFramesPerByte);
    clear.frame += 1;
    return 0;
}

void DrawStageClear() {
    const StageClear_c& clear = *g_StageClear;
    const unsigned int white = PackColor(255, 255, 255);
    DrawImageAt(0, 0, clear.capture, 0);
    SelectBlendMode(kBlendAlpha, 100);
    DrawRectShape(0, 0, 800, 600, PackColor(0, 0, 0), 1);
    SelectBlendMode(kBlendNone, 255);
    DrawTextWithFont(100, 100, g_ClearText, white, g_Font80, 0, 0);
    // The clear is kept in memory only: the player must not quit believing it saved.
    if (g_SaveFailed == 1) {
        DrawTextWithFont(100, 220, kSaveFailedNotice, PackColor(255, 96, 96), g_Font40, 0, 0);
    }
    // The prompt shows when frame divided by 30 is odd: frame 210 shows it, frame 180 does not.
    if (clear.frame > kTypedFrames && (clear.frame / kBlinkFrames) % 2 == 1) {
        DrawTextWithFont(200, 400, "メニューへ", white, g_Font80, 0, 0);
    }
}
