#include "editor/edit_undo.h"

#include <algorithm>
#include <cstring>

int g_UndoStore[kUndoSlots][kUndoDepth][kEditFloorValues];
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
    std::memcpy(FloorValues(), g_UndoStore[slot][index], kFloorBytes);
}

}  // namespace

void PushUndo() {
    const int s = CurrentSlot();
    if (g_UndoCount[s] >= kUndoDepth) {
        std::memmove(g_UndoStore[s][0], g_UndoStore[s][1], kFloorBytes * (kUndoDepth - 1));
        g_UndoCount[s] = kUndoDepth - 1;
    }
    if (g_UndoCount[s] < 0) g_UndoCount[s] = 0;
    std::memcpy(g_UndoStore[s][g_UndoCount[s]], FloorValues(), kFloorBytes);
    g_UndoCount[s] += 1;
    g_RedoLimit[s] = g_UndoCount[s];
}

void Undo() {
    const int s = CurrentSlot();
    if (g_UndoCount[s] <= 0) return;
    g_UndoCount[s] -= 1;
    RestoreSnapshot(s, g_UndoCount[s]);
}

void Redo() {
    const int s = CurrentSlot();
    // The floor after the latest stroke is never stored, so redo stops at the floor before it.
    if (g_UndoCount[s] >= g_RedoLimit[s] - 1) return;
    g_UndoCount[s] += 1;
    RestoreSnapshot(s, g_UndoCount[s]);
}
