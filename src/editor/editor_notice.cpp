/*
 * Keeps two two-line notices, one for the last stage load and one for the last output, and draws
 * at most one of them per frame. ShowLoadNotice and ShowWriteNotice fill the text, choose red or
 * white for the first line and set a frame count that is longer for warnings. DrawNotice counts
 * that down only on frames it is called, and the output notice takes precedence over the load
 * notice. An output also zeroes the load notice's count, so an older load result never comes back
 * after the output notice ends.
 */
#include "editor/editor_notice.h"

#include <cstdio>

#include "editor/editor_resources.h"
#include "editor/stage_io.h"
#include "editor/stage_paths.h"
#include "platform/kit.h"

int g_WriteNoticeFrames = 0;
// Starts at a full count, so the default load text shows from start-up until ShowLoadNotice
// replaces it.
int g_LoadNoticeFrames = kNoticeFrames;
NoticeText g_WriteNotice = {"書き出し完了", "", false};
NoticeText g_LoadNotice = {"読み込み完了", "", false};

namespace {

// The foot of the status area, left of the layer toggles (x 770) and below the read count.
constexpr int kNoticeLeft = 525;
// First and second line of the notice, 20 pixels apart, both at x kNoticeLeft.
constexpr int kNoticeFirstTop = 560;
constexpr int kNoticeSecondTop = 580;

void SetLines(NoticeText& notice, bool warning, const char* first, const char* second) {
    notice.warning = warning;
    // snprintf cuts a longer text to kNoticeTextSize - 1 bytes and always ends it with a
    // terminator.
    std::snprintf(notice.first, sizeof notice.first, "%s", first);
    std::snprintf(notice.second, sizeof notice.second, "%s", second);
}

void FormatElapsed(char (&out)[kNoticeTextSize], int elapsedMs) {
    std::snprintf(out, sizeof out, "(%d ms)", elapsedMs);
}

// The first file named in the stage log, for when there is no log to point to.
void FormatFirstDamaged(char (&out)[kNoticeTextSize]) {
    // Cleared first, so the second line stays empty when NextDamagedFile finds no damaged file and
    // returns a negative index.
    out[0] = '\0';
    const int index = NextDamagedFile(0);
    if (index < 0) return;
    const StageFileSlot at = StageFileAt(index);
    const CsvFault& fault = g_ReadFaults[at.kind][at.stage][at.floor];
    char name[32];
    // kind 1 is passed on as true to pick the other form of the file name; the buffer of 32 bytes
    // bounds it.
    BuildStageFileName(name, sizeof name, at.kind == 1, at.stage, at.floor);
    // A nonzero error shows only the file name with the cannot-read text; otherwise it gives the
    // fault's line and column.
    if (fault.error != 0) {
        std::snprintf(out, sizeof out, "%s 読めません", name);
    } else {
        std::snprintf(out, sizeof out, "%s %d行%d列", name, fault.line, fault.column);
    }
}

void DrawLines(const NoticeText& notice) {
    const unsigned int white = PackColor(255, 255, 255);
    DrawTextWithFont(kNoticeLeft, kNoticeFirstTop, notice.first, notice.warning ? PackColor(255, 80, 80) : white,
                     g_EditFont15, 0, 0);
    DrawTextWithFont(kNoticeLeft, kNoticeSecondTop, notice.second, white, g_EditFont15, 0, 0);
}

}  // namespace

void ShowLoadNotice(int damagedFiles, bool logWritten, bool anyStageFile, int elapsedMs) {
    char first[kNoticeTextSize];
    char second[kNoticeTextSize];
    // Damaged files come first; an empty folder is a warning too; only a clean load shows the
    // elapsed time without red.
    if (damagedFiles > 0) {
        std::snprintf(first, sizeof first, "読めないファイル %d件", damagedFiles);
        if (logWritten) {
            std::snprintf(second, sizeof second, "ログを確認してください");
        } else {
            // Without a written log, the first damaged file is named so the user still has
            // something to go by.
            FormatFirstDamaged(second);
        }
        SetLines(g_LoadNotice, true, first, second);
    } else if (!anyStageFile) {
        // A folder for new stages is a fine start; a slip of the mouse should still be seen.
        SetLines(g_LoadNotice, true, "ステージがありません", "空のステージで始めます");
    } else {
        FormatElapsed(second, elapsedMs);
        SetLines(g_LoadNotice, false, "読み込み完了", second);
    }
    // Set after SetLines, because the warning flag it has just stored decides the length.
    g_LoadNoticeFrames = g_LoadNotice.warning ? kWarningNoticeFrames : kNoticeFrames;
}

void ShowWriteNotice(int failedFiles, int keptFiles, bool logWritten, int elapsedMs) {
    char first[kNoticeTextSize];
    char second[kNoticeTextSize];
    if (failedFiles > 0) {
        std::snprintf(first, sizeof first, "書き出し失敗 %d件", failedFiles);
        std::snprintf(second, sizeof second, "%s", logWritten ? "ログを確認してください" : "ログも書けません");
        SetLines(g_WriteNotice, true, first, second);
    } else if (!logWritten) {
        SetLines(g_WriteNotice, true, "ログを書き出せません", "ステージは書き出しました");
    } else if (keptFiles > 0) {
        std::snprintf(second, sizeof second, "読めない%d件は元のまま", keptFiles);
        SetLines(g_WriteNotice, true, "書き出し完了", second);
    } else {
        FormatElapsed(second, elapsedMs);
        SetLines(g_WriteNotice, false, "書き出し完了", second);
    }
    g_WriteNoticeFrames = g_WriteNotice.warning ? kWarningNoticeFrames : kNoticeFrames;
    // Zeroed so that, once the output notice runs out, the earlier load notice does not show
    // again.
    g_LoadNoticeFrames = 0;
}

bool NoticeShown() { return g_WriteNoticeFrames > 0 || g_LoadNoticeFrames > 0; }

// One notice per call; while the output notice still has frames, the load notice's count does not
// move.
void DrawNotice() {
    if (g_WriteNoticeFrames > 0) {
        DrawLines(g_WriteNotice);
        --g_WriteNoticeFrames;
    } else if (g_LoadNoticeFrames > 0) {
        DrawLines(g_LoadNotice);
        --g_LoadNoticeFrames;
    }
}
