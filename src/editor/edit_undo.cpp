/*
 * Keeps one undo history per stage floor: rows of whole-floor snapshots with an undo position and
 * a redo limit. Undo first saves the shown floor so Redo can return to it; restoring marks the
 * floor edited only when it differs.
 */
#include "editor/edit_undo.h"

#include <algorithm>
#include <cstring>

int g_UndoStore[kUndoSlots][kUndoRows][kEditFloorValues];
int g_UndoCount[kUndoSlots] = {};
int g_RedoLimit[kUndoSlots] = {};

namespace {

constexpr size_t kFloorBytes = sizeof(int) * kEditFloorValues;

// The slot of the floor being edited; CurrentEditFloor clamps the same way.
int CurrentSlot() {
    return std::clamp(g_EditStage, 0, kStageCount - 1) * kFloorCount +
           std::clamp(g_EditFloor, 0, kFloorCount - 1);
}

int* FloorValues() { return &CurrentEditFloor()[0][0][0]; }

void RestoreSnapshot(int slot, int index) {
    if (std::memcmp(FloorValues(), g_UndoStore[slot][index], kFloorBytes) == 0) return;
    std::memcpy(FloorValues(), g_UndoStore[slot][index], kFloorBytes);
    MarkCurrentFloorEdited();
}

// Positions read from the globals are kept within the store, whatever a caller left in them.
void ClampSlot(int s) {
    g_RedoLimit[s] = std::clamp(g_RedoLimit[s], 0, kUndoRows);
    g_UndoCount[s] = std::clamp(g_UndoCount[s], 0, std::min(g_RedoLimit[s], kUndoDepth));
}

void StoreShownFloor(int s) { std::memcpy(g_UndoStore[s][g_UndoCount[s]], FloorValues(), kFloorBytes); }

}  // namespace

void PushUndo() {
    const int s = CurrentSlot();
    ClampSlot(s);
    // Full history: rows 1..63 slide over row 0, dropping the oldest, and the new snapshot goes
    // into row 63.
    if (g_UndoCount[s] >= kUndoDepth) {
        std::memmove(g_UndoStore[s][0], g_UndoStore[s][1], kFloorBytes * (kUndoDepth - 1));
        g_UndoCount[s] = kUndoDepth - 1;
    }
    StoreShownFloor(s);
    g_UndoCount[s] += 1;
    g_RedoLimit[s] = g_UndoCount[s];
}

void Undo() {
    const int s = CurrentSlot();
    ClampSlot(s);
    if (g_UndoCount[s] <= 0) return;
    // After one push, count 1 and limit 1; undo saves the shown floor in row 1, sets limit 2 and
    // restores row 0; redo then restores row 1.
    if (g_UndoCount[s] == g_RedoLimit[s]) {
        StoreShownFloor(s);
        g_RedoLimit[s] = g_UndoCount[s] + 1;
    }
    g_UndoCount[s] -= 1;
    RestoreSnapshot(s, g_UndoCount[s]);
}

void Redo() {
    const int s = CurrentSlot();
    ClampSlot(s);
    if (g_UndoCount[s] + 1 >= g_RedoLimit[s]) return;
    g_UndoCount[s] += 1;
    RestoreSnapshot(s, g_UndoCount[s]);
}
