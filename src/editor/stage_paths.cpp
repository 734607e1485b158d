/*
 * Builds stage paths and file names into caller buffers with vsnprintf, refusing rather than
 * truncating. Each builder first checks stage and floor against the grid counts and, where the
 * folder is used, that g_StageFolder holds a terminator within its size. Any refusal returns false
 * with an empty string when the buffer has room.
 */
#include "editor/stage_paths.h"

#include <cstdarg>
#include <cstdio>

#include "editor/editor_host.h"
#include "stage/stage_grid.h"

namespace {

// Lets each check fail in one statement while leaving no partial or earlier path in the buffer.
bool Refuse(char* out, size_t size) {
    if (out != nullptr && size > 0) out[0] = '\0';
    return false;
}

bool FormatPath(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

bool FormatPath(char* out, size_t size, const char* format, ...) {
    if (out == nullptr || size == 0) return false;
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(out, size, format, args);
    va_end(args);
    // vsnprintf returns the length it needed, so a 1024-character path in a 1024-byte buffer (no
    // room for the terminator) is refused.
    if (length < 0 || static_cast<size_t>(length) >= size) return Refuse(out, size);
    return true;
}

bool IsSlot(int stage, int floor) {
    return stage >= 0 && stage < kStageCount && floor >= 0 && floor < kFloorCount;
}

// The folder buffer may have lost its terminator through a careless writer; never read past it.
bool FolderIsTerminated() {
    for (int i = 0; i < kStageFolderSize; ++i) {
        if (g_StageFolder[i] == '\0') return true;
    }
    return false;
}

const char* FileKind(bool enemyFile) { return enemyFile ? "Enemy" : "stage"; }

}  // namespace

bool BuildStageFilePath(char* out, size_t size, bool enemyFile, int stage, int floor) {
    if (!IsSlot(stage, floor) || !FolderIsTerminated()) return Refuse(out, size);
    return FormatPath(out, size, "%s/stage%02d/%s%02d-%d.csv", g_StageFolder, stage, FileKind(enemyFile),
                      stage, floor);
}

bool BuildStageSubfolderPath(char* out, size_t size, int stage) {
    // Floor 0 is passed only so IsSlot checks the stage alone.
    if (!IsSlot(stage, 0) || !FolderIsTerminated()) return Refuse(out, size);
    return FormatPath(out, size, "%s/stage%02d", g_StageFolder, stage);
}

bool BuildStageLogPath(char* out, size_t size) {
    if (!FolderIsTerminated()) return Refuse(out, size);
    return FormatPath(out, size, "%s/stage_log.txt", g_StageFolder);
}

bool BuildStageFileName(char* out, size_t size, bool enemyFile, int stage, int floor) {
    if (!IsSlot(stage, floor)) return Refuse(out, size);
    return FormatPath(out, size, "%s%02d-%d.csv", FileKind(enemyFile), stage, floor);
}
