// Window, start-up and frame presentation.
#pragma once

// Sets the key of the data archives; call before any other kit operation.
int SetArchiveKey(const char* key);

// The picture size; while the kit runs the back buffer takes the new size at once.
int ConfigureScreenMode(int width, int height, int colorBits, int refreshRate);
// The caption arrives as code page 932 bytes.
int SetWindowCaption(const char* caption);
int ChangeWindowMode(int windowed);
// Opens the window (or the headless surface) and the sound device. 0 on success, -1 on failure.
int InitializeLibrary();
// Releases every handle and closes the window; later presentations report failure. Idempotent.
int ShutdownLibrary();
int SetLogFileOutput(int enabled);
int SetRunInBackground(int enabled);
// resizable: the window may be resized; stretch: the picture is scaled to the window.
int SetWindowResizable(int resizable, int stretch);
int EnableFileDrop(int enabled);
int ClearDroppedFiles();
// Adds a path to the dropped paths as if it had been dropped on the window; -1 while dropping is off.
int QueueDroppedFilePath(const char* path);
// Copies the most recently dropped path (UTF-8 bytes as the system gives them) into buffer, at most
// capacity - 1 bytes and a terminating zero, removes it from the list and returns 0; -1 when none waits
// or the path does not fit. A path too long is never cut short into another path: it is removed all the
// same and the buffer holds an empty string.
int TakeDroppedFilePath(char* buffer, int capacity);
// Handles window events; non-zero once the window was closed (or the kit is down).
int PumpWindowMessages();
// Withdraws a close that PumpWindowMessages reported, for a program that asks before it ends: the window
// stays, frames go on, and the next close is reported again. -1 while the kit is down.
int KeepWindowOpen();
// Clears the current draw target to black; non-zero when the kit is not running.
int ClearDrawTarget();
int ClearScreenLog();
// Shows the back buffer and waits for the next 1/60 s; non-zero when the kit is not running.
int PresentFrame();
// 1 while the kit runs (between InitializeLibrary and ShutdownLibrary).
int IsLibraryRunning();
