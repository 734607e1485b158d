/*
 * Defines the play-state globals declared in the header, each starting at 0 until the game sets
 * it.
 */
#include "system/game_globals.h"

int g_Scene = 0;
int g_Stage = 0;
int g_Floor = 0;
int g_Area = 0;
int g_AreaStage = 0;
int g_Lives = 0;
int g_EntryLives = 0;
int g_PlayMode = 0;
int g_PlayTime = 0;
int g_PassThrough = 0;
int g_FastMode = 0;
int g_PlayerX = 0;
int g_PlayerY = 0;
