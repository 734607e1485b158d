/*
 * Loads the shared pictures, sounds and fonts into global handles, and plays the event sounds
 * through per-kind gates. A static object sets every array handle to -1 before main, so a handle
 * that was never loaded reads as a failed load. kEventSounds pairs each sound kind with its file
 * and its gate rule. PlayEventSound checks and sets g_SoundGate; UpdateSoundGates clears it and
 * raises g_MovedThisFrame when g_PlayerX/g_PlayerY name a new tile. EventSoundPath and
 * EventSoundKindOfPath map kinds to files and back.
 */
#include "system/resources.h"

#include <cstring>

#include "platform/kit.h"
#include "system/game_globals.h"

int g_FrameImage = -1;
int g_TitleBackImage = -1;
int g_TitleLogoImage = -1;
int g_TitleStartImage = -1;
int g_TitleEndImage = -1;
int g_HudImage = -1;
int g_SubmenuUpImage = -1;
int g_SubmenuDownImage = -1;
int g_SubmenuBackImage = -1;
int g_LightImage = -1;

int g_TileImage[256];
int g_PlayerImage[48];
int g_WarpGlow[4][55];
int g_TitleStartAnim[29];
int g_TitleEndAnim[29];
int g_BlazeImage[63];

// Indexed by kind; index 0 is never loaded, so it keeps the -1 that s_unloadedHandles gives it.
int g_EventSound[kEventSoundCount + 1];
int g_BgmSelect = -1;
int g_BgmPlay1 = -1;
int g_BgmPlay2 = -1;
int g_BgmTitle = -1;

int g_Font20 = -1;
int g_Font30 = -1;
int g_Font40 = -1;
int g_Font50 = -1;
int g_Font60 = -1;
int g_Font80 = -1;

// A writable copy of kIconLetterTexts, filled byte for byte by LoadResources.
char g_IconLetters[kIconLetterCount][3];
const char kIconLetterTexts[kIconLetterCount][3] = {"Ｓ", "Ｗ", "Ｅ", "Ｈ", "Ｒ", "Ｂ", "Ｌ",
                                                    "Ｙ", "Ｐ", "Ｑ", "Ｕ", "Ｋ", "Ａ"};

// Indexed by sound kind: nonzero means that gated kind has already sounded since the slime last
// changed tile.
unsigned char g_SoundGate[kEventSoundCount + 1];
// Is 1 only in a frame where UpdateSoundGates saw the slime on a new tile; in that frame, kGated
// sounds play even when their gate is set.
int g_MovedThisFrame = 0;

namespace {

// kNone always plays. kGated plays once per tile, plus again in any frame where the slime moved.
// kGatedNoMovedOverride plays once per tile, whatever g_MovedThisFrame says.
enum class SoundGateRule { kNone, kGated, kGatedNoMovedOverride };

struct EventSoundEntry {
    const char* path;
    SoundGateRule gate;
};

// Indexed by kind, so entry 0 is a placeholder, and the row order must match the kind numbers that
// callers pass to PlayEventSound.
const EventSoundEntry kEventSounds[kEventSoundCount + 1] = {
    {nullptr, SoundGateRule::kNone},
    {"sound/gun10.wav", SoundGateRule::kGated},                   // 1 enemy attack
    {"sound/coin04.wav", SoundGateRule::kNone},                   // 2 confirm
    {"sound/cursor24.wav", SoundGateRule::kGated},                // 3 laser catches the slime
    {"sound/fall06.wav", SoundGateRule::kNone},                   // 4 fall through a hole
    {"sound/freeze03.wav", SoundGateRule::kGated},                // 5 hardening slime becomes a block
    {"sound/kachi33.wav", SoundGateRule::kNone},                  // 6 hardening mode toggled
    {"sound/mecha14.wav", SoundGateRule::kGatedNoMovedOverride},  // 7 door
    {"sound/noise13.wav", SoundGateRule::kNone},                  // 8 warp
    {"sound/on10.wav", SoundGateRule::kGated},                    // 9 switch
    {"sound/power07.wav", SoundGateRule::kNone},                  // 10
    {"sound/push59_c.wav", SoundGateRule::kNone},                 // 11
    {"sound/puu15.wav", SoundGateRule::kNone},                    // 12 give up
    {"sound/fm004.wav", SoundGateRule::kNone},                    // 13 movable and light potions
    {"sound/on13_b.wav", SoundGateRule::kGated},                  // 14 pressure plate
    {"sound/power11.wav", SoundGateRule::kNone},                  // 15 one-up, clear bookkeeping
    {"sound/clear1.mp3", SoundGateRule::kNone},                   // 16 clear
    {"sound/cursor00_a.wav", SoundGateRule::kNone},               // 17 stage select
    {"sound/mecha32.wav", SoundGateRule::kNone},                  // 18 stage select
    {"sound/cursor37.wav", SoundGateRule::kNone},                 // 19 cursor
    {"sound/push48.wav", SoundGateRule::kNone},                   // 20 hidden item shows
    {"sound/power22.wav", SoundGateRule::kNone},                  // 21 hidden item picked
    {"sound/drag01.wav", SoundGateRule::kNone},                   // 22 block pushed
};

// The slime's tile at the last UpdateSoundGates; never reset, not even by a new stage.
int s_GateTileX = 0;
int s_GateTileY = 0;

// The count N comes from the array type, so each sheet is marked in full without passing a size.
template <int N>
void MarkUnloaded(int (&handles)[N]) {
    for (int& handle : handles) handle = -1;
}

// Handles read as failed loads until LoadResources fills them.
struct UnloadedHandles {
    // Built with this file's other statics, before main and so before LoadResources. g_WarpGlow is
    // 4 by 55, so it is marked one strip at a time.
    UnloadedHandles() {
        MarkUnloaded(g_TileImage);
        MarkUnloaded(g_PlayerImage);
        for (auto& strip : g_WarpGlow) MarkUnloaded(strip);
        MarkUnloaded(g_TitleStartAnim);
        MarkUnloaded(g_TitleEndAnim);
        MarkUnloaded(g_BlazeImage);
        MarkUnloaded(g_EventSound);
    }
} s_unloadedHandles;

// A strip is a single row: cells across, 1 down. For example, each warp strip is 55 cells of
// 32x64.
void LoadStrip(const char* path, int cells, int cellWidth, int cellHeight, int* handles) {
    LoadImageSheet(path, cells, cells, 1, cellWidth, cellHeight, handles, 0);
}

int LoadSound(const char* path) { return LoadSoundFile(path, 3, -1); }

// Folds only ASCII A-Z, so all other bytes must match exactly; "SOUND/Coin04.WAV" matches
// "sound/coin04.wav". The loop stops at the end of the shorter string, and the final test needs
// both strings to end together, so a prefix never matches.
bool SamePathIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char ca = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
        char cb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (ca != cb) return false;
    }
    return *a == *b;
}

int LoadGameFont(int size) { return CreateFontToHandle("PixelMplus12", size, -1, 2, -1, -1, 0, -1); }

}  // namespace

void LoadResources() {
    g_FrameImage = LoadImageFile("image/haikei_back.png", 0);
    // 256 tiles laid out 16 across and 16 down, each 32x32; the player sheet below is 48 cells
    // laid out 8 by 6.
    LoadImageSheet("image/map.png", 256, 16, 16, 32, 32, g_TileImage, 0);
    LoadImageSheet("image/Player.png", 48, 8, 6, 32, 32, g_PlayerImage, 0);
    g_TitleBackImage = LoadImageFile("image/title/back.png", 0);
    g_TitleLogoImage = LoadImageFile("image/title/title.png", 0);
    g_TitleStartImage = LoadImageFile("image/title/start.png", 0);
    g_TitleEndImage = LoadImageFile("image/title/end.png", 0);
    g_HudImage = LoadImageFile("image/back2.PNG", 0);
    LoadStrip("image/warp_32x64_55frames.png", 55, 32, 64, g_WarpGlow[0]);
    LoadStrip("image/warp_blue.png", 55, 32, 64, g_WarpGlow[1]);
    LoadStrip("image/warp_yellow.png", 55, 32, 64, g_WarpGlow[2]);
    LoadStrip("image/warp_red.png", 55, 32, 64, g_WarpGlow[3]);
    LoadStrip("image/title/start310x90_29.png", 29, 310, 90, g_TitleStartAnim);
    LoadStrip("image/title/end310x90_29.png", 29, 310, 90, g_TitleEndAnim);
    g_SubmenuUpImage = LoadImageFile("image/submenu/submenu_up.png", 0);
    g_SubmenuDownImage = LoadImageFile("image/submenu/submenu_down.png", 0);
    g_SubmenuBackImage = LoadImageFile("image/submenu/submenu_back.png", 0);
    g_LightImage = LoadImageFile("image/Light.png", 0);
    LoadStrip("image/blaze_117x223_63frames.png", 63, 117, 223, g_BlazeImage);

    // Starts at kind 1 because row 0 of kEventSounds has no path.
    for (int kind = 1; kind <= kEventSoundCount; ++kind)
        g_EventSound[kind] = LoadSound(kEventSounds[kind].path);
    g_BgmSelect = LoadSound("sound/rocket13.mp3");
    g_BgmPlay1 = LoadSound("sound/kenkyuujo.mp3");
    g_BgmPlay2 = LoadSound("sound/jiguzagu.mp3");
    // Only the second play tune gets its volume set here; the other tunes are left as loaded.
    SetSoundHandleVolume(192, g_BgmPlay2);
    g_BgmTitle = LoadSound("sound/yasagm.mp3");

    // Registered for this process only, before any font asks for the face.
    AddFontResourceExA("font/PixelMplus12-Regular.ttf", 16, nullptr);
    g_Font20 = LoadGameFont(20);
    g_Font30 = LoadGameFont(30);
    g_Font40 = LoadGameFont(40);
    g_Font50 = LoadGameFont(50);
    g_Font60 = LoadGameFont(60);
    g_Font80 = LoadGameFont(80);

    std::memcpy(g_IconLetters, kIconLetterTexts, sizeof(g_IconLetters));
}

void PlayEventSound(int kind) {
    // Kinds outside 1..22 return before any table is indexed, so they play nothing.
    if (kind < 1 || kind > kEventSoundCount) return;
    switch (kEventSounds[kind].gate) {
        case SoundGateRule::kGated:
            // Example: kind 9 plays once and sets its gate. A second call on the same tile returns
            // here, unless g_MovedThisFrame is 1 in that frame.
            if (g_MovedThisFrame != 1 && g_SoundGate[kind] != 0) return;
            g_SoundGate[kind] = 1;
            break;
        case SoundGateRule::kGatedNoMovedOverride:
            if (g_SoundGate[kind] != 0) return;
            g_SoundGate[kind] = 1;
            break;
        case SoundGateRule::kNone:
            break;
    }
    StartSoundPlayback(g_EventSound[kind], kPlayOnce, 1);
}

void UpdateSoundGates() {
    g_MovedThisFrame = 0;
    // Standing still keeps every gate shut. The first call compares against tile 0,0, the value
    // s_GateTileX/Y start with.
    if (g_PlayerX == s_GateTileX && g_PlayerY == s_GateTileY) return;
    s_GateTileX = g_PlayerX;
    s_GateTileY = g_PlayerY;
    g_MovedThisFrame = 1;
    // All gates reopen together, whichever sounds were played on the old tile.
    std::memset(g_SoundGate, 0, sizeof(g_SoundGate));
}

const char* EventSoundPath(int kind) {
    if (kind < 1 || kind > kEventSoundCount) return nullptr;
    return kEventSounds[kind].path;
}

int EventSoundKindOfPath(const char* path) {
    if (path == nullptr) return 0;
    // Linear search in kind order; the first path that matches without regard to case gives the
    // kind.
    for (int kind = 1; kind <= kEventSoundCount; ++kind) {
        if (SamePathIgnoringCase(path, kEventSounds[kind].path)) return kind;
    }
    return 0;
}
