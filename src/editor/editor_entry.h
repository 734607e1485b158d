// What start-up and the main loop call on the stage editor.
#pragma once

// The editor's images, fonts and palette, once during start-up.
void InitEditor();
// The editor's own key and mouse counters, once per main-loop pass in every top-level state.
void UpdateEditorInput();
