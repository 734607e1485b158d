// Undo history: up to 64 snapshots of each floor of each stage, kept for the whole run.
#pragma once

#include "editor/edit_model.h"

constexpr int kUndoDepth = 64;
constexpr int kUndoSlots = kStageCount * kFloorCount;  // slot = stage * 4 + floor

// 64 snapshots to undo to, and one more row for the floor after the latest stroke, kept by the first undo
// so that redo can bring the stroke back.
constexpr int kUndoRows = kUndoDepth + 1;

extern int g_UndoStore[kUndoSlots][kUndoRows][kEditFloorValues];
// The undo position: snapshots below it lie before the floor shown. While it equals g_RedoLimit the
// floor shown is stored nowhere (a stroke is under way or done since the last undo); below it, the
// floor shown is the snapshot at the position and those above it can be redone.
extern int g_UndoCount[kUndoSlots];
extern int g_RedoLimit[kUndoSlots];  // snapshots in use

// Snapshots the current floor before a stroke and cuts off what could be redone; at 64 the oldest is
// dropped.
void PushUndo();
void Undo();
void Redo();
