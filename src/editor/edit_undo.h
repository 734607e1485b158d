// Undo history: up to 64 snapshots of each floor of each stage, kept for the whole run.
#pragma once

#include "editor/edit_model.h"

constexpr int kUndoDepth = 64;
constexpr int kUndoSlots = kStageCount * kFloorCount;  // slot = stage * 4 + floor

extern int g_UndoStore[kUndoSlots][kUndoDepth][kEditFloorValues];
extern int g_UndoCount[kUndoSlots];  // snapshots in use, also the undo position
extern int g_RedoLimit[kUndoSlots];  // snapshot count after the latest push

// Snapshots the current floor before a stroke; at 64 the oldest is dropped.
void PushUndo();
void Undo();
void Redo();
