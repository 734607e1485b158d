// Paths below the dropped stage folder g_StageFolder. A path that does not fit its buffer is never cut
// to size: the builders return false and leave an empty string, so nothing is opened under a shortened
// name that could belong to another file. Only the name parts get the stage and floor digits; the
// folder is taken as it was dropped, whatever characters it holds.
#pragma once

#include <cstddef>

// "<folder>/stageNN/stageNN-F.csv" (tile file) or "<folder>/stageNN/EnemyNN-F.csv".
bool BuildStageFilePath(char* out, size_t size, bool enemyFile, int stage, int floor);
// "<folder>/stageNN", the writer's folder of one stage.
bool BuildStageSubfolderPath(char* out, size_t size, int stage);
// "<folder>/stage_log.txt".
bool BuildStageLogPath(char* out, size_t size);
// The file name alone, "stageNN-F.csv" or "EnemyNN-F.csv", for the writer and the log.
bool BuildStageFileName(char* out, size_t size, bool enemyFile, int stage, int floor);
