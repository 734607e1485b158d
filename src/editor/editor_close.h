// Ending the editor with edits not yet written: the first close asks on screen, a second one within a
// few seconds ends the run; with nothing unwritten a close ends it at once.
#pragma once

// Frames in which a second close ends the run (5 s).
constexpr int kCloseConfirmFrames = 300;

extern int g_CloseAskFrames;  // frames left of the question, 0 while none stands

// Where the question stands: in the editor above the palette's tabs, in a test play in the side panel
// under its back button; in neither place does it hide anything of the editor or of the game.
enum class CloseQuestionPlace { kAboveTabs, kSidePanel };

// True when the run may end now; otherwise the question is put up and the result is false.
bool EditorAllowsQuit();
// The question while it stands, over everything else of the frame; counts its frames down.
void DrawCloseQuestion(CloseQuestionPlace place);
