// Shared resource handles loaded once before the first frame, and the event sounds.
#pragma once

// Single images.
extern int g_FrameImage;
extern int g_TitleBackImage;
extern int g_TitleLogoImage;
extern int g_TitleStartImage;
extern int g_TitleEndImage;
extern int g_HudImage;
extern int g_SubmenuUpImage;
extern int g_SubmenuDownImage;
extern int g_SubmenuBackImage;
extern int g_LightImage;

// Sheets.
extern int g_TileImage[256];
extern int g_PlayerImage[48];
extern int g_WarpGlow[4][55];
extern int g_TitleStartAnim[29];
extern int g_TitleEndAnim[29];
extern int g_BlazeImage[63];

// Sounds: g_EventSound[kind] for kinds 1..22 (index 0 unused); music.
constexpr int kEventSoundCount = 22;
extern int g_EventSound[kEventSoundCount + 1];
extern int g_BgmSelect;
extern int g_BgmPlay1;
extern int g_BgmPlay2;
extern int g_BgmTitle;

// Fonts of the face "PixelMplus12".
extern int g_Font20;
extern int g_Font30;
extern int g_Font40;
extern int g_Font50;
extern int g_Font60;
extern int g_Font80;

// Full-width letters that the message window turns into inline pictures, kinds 0..12.
constexpr int kIconLetterCount = 13;
extern char g_IconLetters[kIconLetterCount][3];
// The same letters in Shift-JIS as LoadResources fills them in, for the text generator's rules.
extern const char kIconLetterTexts[kIconLetterCount][3];

// Sound gates of the effects that sound at most once per tile.
extern unsigned char g_SoundGate[kEventSoundCount + 1];
extern int g_MovedThisFrame;

void LoadResources();
// Plays event sound kind 1..22 subject to its gate; other kinds play nothing.
void PlayEventSound(int kind);
// Once per play frame after the objects: re-arms the gates when the slime's tile changed.
void UpdateSoundGates();
// The file of event sound kind 1..22, nullptr for other kinds.
const char* EventSoundPath(int kind);
// The event sound kind whose file a loaded sound came from (matched without case), 0 when none.
int EventSoundKindOfPath(const char* path);
