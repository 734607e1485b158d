// Game-wide play state shared by the controller, the scenes, the objects and the editor's test play.
#pragma once

extern int g_Scene;      // 0 title, 3 play, 5 clear, 7 pause, 8 transition, 9 game over, 10 select, 11 ending
extern int g_Stage;      // global stage number 0..63
extern int g_Floor;      // current floor 0..3
extern int g_Area;       // 0..7
extern int g_AreaStage;  // stage within the area
extern int g_Lives;      // slimes left
extern int g_EntryLives;   // slimes at stage entry
extern int g_PlayMode;     // 0 area mode, 1 challenge mode
extern int g_PlayTime;     // frames
extern int g_PassThrough;  // editor test switch: walk through walls, harmless enemies and lasers
extern int g_FastMode;     // editor test switch: fast walking
extern int g_PlayerX;      // the slime's tile, copied every play frame
extern int g_PlayerY;

// The play time stops counting here (1000 hours), far below the int limit; a save file never holds more.
constexpr int kLongestPlayTime = 1000 * 60 * 60 * 60;
