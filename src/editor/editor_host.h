// The editor's top-level states: folder prompt, loading, editing, test start and test play.
#pragma once

// The dropped stage folder, zero-terminated; the base of the editor's CSV paths and of the log path.
constexpr int kStageFolderSize = 1024;
// The longest folder path every path built from it still fits: the writer's folder name buffer of 256
// bytes takes the folder, a backslash, "stage" and two digits. Longer drops are refused, never cut.
constexpr int kStageFolderMaxLength = 247;
extern char g_StageFolder[kStageFolderSize];

// Clock readings around the editor's loading and its output; the editor screen shows their difference.
extern int g_LoadStartTime;

// The way into the editor: the prompt state with the stage count at 0 and a picture wide enough for the
// editor's screen (1024 x 600).
void EnterEditorHost();
// The same, with a stage folder taken as if it had been dropped on the window in the first editor frame;
// without one (nullptr) the prompt waits for a drop.
void EnterEditorWithFolder(const char* folder);

// One frame of states 3..7; each is called by StepFrame in its state.
void StepFolderPrompt();   // 3
void StepEditorLoading();  // 4
void StepEditorFrame();    // 5
void StepTestStart();      // 6, goes on with state 7 in the same frame
void StepTestPlay();       // 7

// The test play's side panel: 3 when its back button was clicked in this frame, else 0.
int UpdateTestPanel();
