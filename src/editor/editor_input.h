// The editor's own key and mouse counters, read once per main-loop pass (UpdateEditorInput).
#pragma once

extern int g_EditKeyCount[256];  // frames each key (DirectInput scan code) has been held, 0 while up
extern int g_MouseX;             // pointer in picture coordinates
extern int g_MouseY;
extern int g_MouseLeft;  // frames the left button has been held, 0 while up
extern int g_MouseRight;
