/*
 * Runs the pause and game-over menus over a copy of the play screen that CapturePauseScreen stores
 * in g_PauseBack. Each frame UpdateSubMenu counts menu.frame and reads keys, and DrawSubMenu draws
 * the dimmed copy and the panel and moves the panel's halves apart. Keys are read only at frame
 * 50, when the panel stands open. Back or retry runs StartClosing, which restarts the count, and
 * at frame 40 the scene becomes menu.returnScene. Leaving starts the menu fade instead, and the
 * switch to the stage select ends once g_MenuFadeAlpha passes 255.
 */
#include "scenes/sub_menu.h"

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "progress/progress.h"
#include "progress/records.h"
#include "scenes/fade.h"
#include "scenes/message_window.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

SubMenu_c* g_PauseMenu = nullptr;
SubMenu_c* g_GameOverMenu = nullptr;
int g_PauseBack = -1;

namespace {

constexpr int kConfirmSound = 2;
constexpr int kOpenFrame = 50;     // the panel stands open and takes keys
constexpr int kClosedFrame = 40;   // the closing ends and the scene returns
constexpr int kMotionFrames = 28;  // frames 0..27 draw the moving panel
constexpr int kAccelFrames = 30;   // the motion is advanced in frames 0..29
// The speed falls by 7/18 a frame from 35/3, so it reaches 0 after exactly 30 steps, where
// kAccelFrames stops the motion.
constexpr double kOpenSpeed = 35.0 / 3.0;
constexpr double kOpenAccel = -7.0 / 18.0;
constexpr double kOpenOffset = 175.0;

constexpr int kItemBack = 0;
constexpr int kItemRetry = 1;
constexpr int kItemLeave = 2;

const char* const kPauseItems[3] = {"ゲームに戻る", "リトライ", "メニューへ"};
const char* const kGameOverItems[3] = {"", "リトライ", "メニューヘ"};

bool IsGameOverMenu(const SubMenu_c& menu) { return menu.kind == 1; }

// Puts the panel back at the start of its opening, so the next opening again begins from offset 0.
void ResetPanel(SubMenu_c& menu) {
    menu.frame = 0;
    menu.panelOffset = 0.0;
    menu.panelSpeed = kOpenSpeed;
    menu.panelAccel = kOpenAccel;
    menu.closing = 0;
}

void StartClosing(SubMenu_c& menu) {
    menu.panelOffset = kOpenOffset;
    menu.panelSpeed = -kOpenSpeed;
    menu.panelAccel = -kOpenAccel;
    menu.closing = 1;
    menu.frame = 0;
}

void StopPlayMusic() {
    StopSoundPlayback(g_BgmPlay1);
    StopSoundPlayback(g_BgmPlay2);
}

// The retry puts the run back to where this stage was entered.
void PrepareRetry() {
    StopPlayMusic();
    if (g_Area >= 0 && g_Area <= 3) {
        StartSoundPlayback(g_BgmPlay1, kPlayLoop, 1);
    } else if (g_Area >= 4 && g_Area <= 6) {
        StartSoundPlayback(g_BgmPlay2, kPlayLoop, 1);
    }
    ClearMessageWindow();
    StageRecord* record = FindStageRecord(g_Area, g_AreaStage);
    if (record != nullptr) record->itemPicked = 0;
    // Play mode 1 starts the time from 0; otherwise it goes back to the area's resume record, and
    // it stays as it is when that record is not valid.
    if (g_PlayMode == 1) {
        g_PlayTime = 0;
    } else if (g_Area >= 0 && g_Area < kAreaCount && g_ResumeRecords[g_Area].valid == 1) {
        g_PlayTime = g_ResumeRecords[g_Area].playTime;
    }
    g_Lives = g_EntryLives;
    // Lives go back to the entry count but never below the stage's challengeSlimes: with 3 at
    // entry and 5 there, the retry starts with 5.
    if (record != nullptr && record->challengeSlimes > g_Lives) g_Lives = record->challengeSlimes;
}

// The cursor steps at a press, then every 10 frames once held past 30.
void MoveCursor(SubMenu_c& menu) {
    const CKey& key = *CKey::GetInstance();
    if (IsMenuRepeatFrame(key.Up)) menu.cursor -= 1;
    if (IsMenuRepeatFrame(key.Down)) menu.cursor += 1;
    // Item 0 of the game-over menu is its header: that menu wraps within its two items, so Down on the
    // last one comes back to the first instead of sticking.
    const int first = IsGameOverMenu(menu) ? kItemRetry : kItemBack;
    // Stepping past either end wraps: Up from 0 in the pause menu gives -1 and so 2; Down from 2
    // in the game-over menu gives 3 and so 1.
    if (menu.cursor < first) menu.cursor = kItemLeave;
    if (menu.cursor > kItemLeave) menu.cursor = first;
}

void DrawOpenPanel(const SubMenu_c& menu) {
    const unsigned int grey = PackColor(120, 120, 120);
    const unsigned int lit = PackColor(250, 250, 250);
    DrawImageStretched(48, 100, 462, 480, g_SubmenuBackImage, 1);
    DrawImageAt(48, 80, g_SubmenuUpImage, 1);
    DrawImageAt(48, 430, g_SubmenuDownImage, 1);

    const bool gameOver = IsGameOverMenu(menu);
    if (gameOver) {
        DrawTextWithFont(78, 160, "ゲームオーバー", PackColor(100, 100, 250), g_Font50, 0, 0);
        DrawLineSegment(78, 220, 436, 220, lit, 5);
    }
    const bool open = menu.frame == kOpenFrame;
    // While the panel settles the items appear one by one, all grey.
    const int lastShown = open ? 2 : (menu.frame - 30) / 7;
    const char* const* items = gameOver ? kGameOverItems : kPauseItems;
    for (int i = gameOver ? 1 : 0; i <= lastShown && i < 3; ++i) {
        const unsigned int colour = open && i == menu.cursor ? lit : grey;
        DrawTextWithFont(78, 160 + 100 * i, items[i], colour, g_Font60, 0, 0);
    }
}

}  // namespace

SubMenu_c::SubMenu_c(int kind) : kind(static_cast<unsigned char>(kind)) {}

int UpdateSubMenu(SubMenu_c* menuPointer) {
    SubMenu_c& menu = *menuPointer;
    // The fade started by leaving has passed dark. The menu is reset for its next opening, scene
    // 10 and its music start, and the game is saved before the caller is told 3.
    if (g_MenuFadeAlpha > 255) {
        ResetPanel(menu);
        menu.cursor = 0;
        ClearMessageWindow();
        StartSoundPlayback(g_BgmSelect, kPlayLoop, 1);
        g_Scene = 10;
        SaveGame();
        StopPlayMusic();
        g_MenuFadeAlpha = 254;
        g_MenuFadeState = 2;
        return 3;
    }

    if (menu.frame == kOpenFrame && g_FadeState == 0) {
        if (IsPressFrame(CKey::GetInstance()->Z)) {
            switch (menu.cursor) {
                case kItemBack:
                    // The game-over menu opens on its header for one frame: a Z then chooses nothing.
                    if (IsGameOverMenu(menu)) break;
                    StartClosing(menu);
                    menu.returnScene = 3;
                    return 1;
                case kItemRetry:
                    StartClosing(menu);
                    // The run is put back at once, while the panel is still closing.
                    PrepareRetry();
                    menu.returnScene = 3;
                    return 2;
                case kItemLeave:
                    // The panel stays open until the menu fade is dark.
                    g_MenuFadeState = 1;
                    PlayEventSound(kConfirmSound);
                    break;
                default:
                    break;
            }
        }
        // The cursor moves after Z is read, so a press acts on the item already lit. On the
        // game-over menu's first open frame the cursor, still 0, wraps to item 2 here.
        if (g_FadeAlpha == 0) MoveCursor(menu);
    }

    if (menu.frame == kClosedFrame && menu.closing == 1) {
        ResetPanel(menu);
        g_Scene = menu.returnScene;
    }
    if (menu.frame < kOpenFrame) menu.frame += 1;
    return 0;
}

void DrawSubMenu(SubMenu_c* menuPointer) {
    SubMenu_c& menu = *menuPointer;
    DrawImageAt(0, 0, g_PauseBack, 1);
    SelectBlendMode(kBlendAlpha, 100);
    DrawRectShape(0, 0, 800, 600, PackColor(50, 50, 50), 1);
    SelectBlendMode(kBlendNone, 255);

    if (menu.frame < kMotionFrames) {
        const double offset = menu.panelOffset;
        // The back spans rows 275 - offset to 305 + offset: a 30-pixel strip at offset 0 that
        // grows as the halves part.
        DrawImageStretched(48, static_cast<int>(275 - offset), 462, static_cast<int>(305 + offset),
                           g_SubmenuBackImage, 1);
        DrawImageAt(48, static_cast<int>(255 - offset), g_SubmenuUpImage, 1);
        DrawImageAt(48, static_cast<int>(255 + offset), g_SubmenuDownImage, 1);
    } else if (menu.closing == 1) {
        DrawImageAt(48, 255, g_SubmenuUpImage, 1);
        DrawImageAt(48, 255, g_SubmenuDownImage, 1);
    } else {
        DrawOpenPanel(menu);
    }

    // The motion advances after drawing, so each frame shows the offset the previous one reached;
    // the opening and the closing both use these first 30 frames.
    if (menu.frame < kAccelFrames) {
        menu.panelOffset += menu.panelSpeed;
        menu.panelSpeed += menu.panelAccel;
    }
    DrawFade();
    DrawMenuFade();
}

void CapturePauseScreen() { CaptureDrawTarget(0, 0, 800, 600, g_PauseBack, 1); }
