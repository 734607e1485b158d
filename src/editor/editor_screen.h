// The editor screen: one frame of the stage editor, its toolbar, tabs, palette, status and map view.
#pragma once

#include "editor/editor_notice.h"

constexpr int kLayerToggleCount = 4;
// UpdateEditor's result when the test button was clicked.
constexpr int kEditorStartsTest = 4;

// Map drawing toggles, 1 shown: 0 ground, 1 objects, 2 links and texts, 3 enemy settings.
extern int g_LayerVisible[kLayerToggleCount];
extern int g_HoverColumn;  // palette slot under the pointer, -1 off the palette
extern int g_HoverRow;
extern int g_HoverFrames;  // frames the pointer has rested at g_PrevMouseX / g_PrevMouseY
extern int g_PrevMouseX;
extern int g_PrevMouseY;
// Stage files the last output could not write; the output notice then says so instead of "done".
extern int g_WriteFailedFiles;

// One editor frame: kEditorStartsTest when the test button was clicked (nothing is drawn then), else 0.
int UpdateEditor();
// Palette, tabs, tools, stage and floor, layer toggles and the number keys.
void HandlePaletteInput();
// Everything but the map.
void DrawEditorUi();
// The floor being edited, the cursor and the selection.
void DrawEditorMap();

// Pointer areas include their edges.
bool PointerIn(int x1, int y1, int x2, int y2);
// A white box blended at alpha; the blend mode goes back to none afterwards.
void DrawHighlightBox(int x1, int y1, int x2, int y2, int alpha);
