// The notices of the editor screen's status area: what a load or an output did, in two lines at its
// foot, where nothing else is drawn while one shows.
#pragma once

// Frames a notice of success stays; one that reports a failure or a warning stays long enough to read
// both its lines.
constexpr int kNoticeFrames = 200;
constexpr int kWarningNoticeFrames = 600;
constexpr int kNoticeTextSize = 96;

struct NoticeText {
    char first[kNoticeTextSize];
    char second[kNoticeTextSize];
    bool warning;  // the first line in red
};

extern int g_WriteNoticeFrames;  // frames left of the output notice
extern int g_LoadNoticeFrames;   // frames left of the load notice
extern NoticeText g_WriteNotice;
extern NoticeText g_LoadNotice;

// What the load just ended found: files it could not read whole, whether the stage log naming them was
// written, and whether the folder held any stage file at all.
void ShowLoadNotice(int damagedFiles, bool logWritten, bool anyStageFile, int elapsedMs);
// What an output did: files not written, damaged files kept as they were, whether the log was written.
// It ends the load notice.
void ShowWriteNotice(int failedFiles, int keptFiles, bool logWritten, int elapsedMs);
// True while a notice shows.
bool NoticeShown();
// The notice shown, counting down its frames.
void DrawNotice();
