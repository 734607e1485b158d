#include "editor/stage_io.h"

#include <cstdio>
#include <string>

#include "editor/stage_checker.h"
#include "editor/stage_paths.h"
#include "platform/file.h"
#include "platform/file_access.h"
#include "stage/stage_grid.h"
#include "system/system.h"

char g_WritePath[kWritePathSize];

namespace {

using GridFloor = int[kLayerCount][kFieldSize][kFieldSize];

// Stage folder names are built in a buffer of this size, which bounds the folder path for writing.
constexpr int kFolderNameSize = 256;
constexpr int kFileNameSize = 32;

void FillFloor(GridFloor& floor, int value) {
    for (auto& layer : floor) {
        for (auto& column : layer) {
            for (int& cell : column) cell = value;
        }
    }
}

void ReadFloor(bool enemyFile, int stage, int floor, GridFloor& cells) {
    FillFloor(cells, kCellEmpty);
    if (!BuildStageFilePath(g_LoadPath, sizeof g_LoadPath, enemyFile, stage, floor)) return;
    const int handle = OpenFileForReading(g_LoadPath, 0);
    if (handle == 0) return;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int y = 0; y < kFieldSize; ++y) {
            for (int x = 0; x < kFieldSize; ++x) {
                ScanFileFormatted(handle, x < kFieldSize - 1 ? "%d," : "%d", &cells[layer][x][y]);
            }
        }
    }
    ReleaseAnyHandle(handle);
}

// Every line keeps its 16 fields: a value the game cannot hold is written as empty rather than left
// out, which would shift every later value of the file into the wrong cell.
int WritableValue(int value) { return value >= 0 && value <= 255 ? value : kCellEmpty; }

// A floor's text: 4 layers of 16 lines of 16 values of at most 3 digits and a separator, CR LF after
// each line and each layer.
constexpr size_t kFloorTextSize = kLayerCount * (kFieldSize * (kFieldSize * 4 + 1) + 2);

char* AppendValue(char* out, int value) {
    if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// The whole floor in one write: a file of a thousand values is written some hundreds of times per save.
bool WriteFloor(std::FILE* file, const GridFloor& cells) {
    char text[kFloorTextSize];
    char* out = text;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        for (int y = 0; y < kFieldSize; ++y) {
            for (int x = 0; x < kFieldSize; ++x) {
                out = AppendValue(out, WritableValue(cells[layer][x][y]));
                if (x < kFieldSize - 1) {
                    *out++ = ',';
                } else {
                    *out++ = '\r';
                    *out++ = '\n';
                }
            }
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    const size_t length = static_cast<size_t>(out - text);
    return std::fwrite(text, 1, length, file) == length;
}

// The stage folder as it is on disk: MakeFolder keeps an existing folder spelt in another case.
bool WriteFile(bool enemyFile, int stage, int floor, const GridFloor& cells) {
    char folder[kFolderNameSize];
    char name[kFileNameSize];
    if (!BuildStageSubfolderPath(folder, sizeof folder, stage)) return false;
    if (!BuildStageFileName(name, sizeof name, enemyFile, stage, floor)) return false;
    const std::string diskFolder = ResolveDiskPath(folder);
    if (diskFolder.empty()) return false;
    const int length = std::snprintf(g_WritePath, sizeof g_WritePath, "%s/%s", diskFolder.c_str(), name);
    if (length < 0 || length >= static_cast<int>(sizeof g_WritePath)) {
        g_WritePath[0] = '\0';
        return false;
    }
    std::FILE* file = std::fopen(g_WritePath, "wb");
    if (file == nullptr) return false;
    const bool written = WriteFloor(file, cells);
    return std::fclose(file) == 0 && written;
}

// Files that could not be written go at the end of the log of the conversion just before.
void ReportUnwritten(const bool (&unwritten)[2][kStageCount][kFloorCount], int count) {
    if (count == 0 || g_StageLog != nullptr) return;
    if (!BuildStageLogPath(g_LogPath, sizeof g_LogPath)) return;
    g_StageLog = std::fopen(g_LogPath, "ab");
    if (g_StageLog == nullptr) return;
    for (int kind = 0; kind < 2; ++kind) {
        for (int stage = 0; stage < kStageCount; ++stage) {
            for (int floor = 0; floor < kFloorCount; ++floor) {
                if (!unwritten[kind][stage][floor]) continue;
                char name[kFileNameSize];
                BuildStageFileName(name, sizeof name, kind == 1, stage, floor);
                WriteStageLogLine("\tS%d:F%d\tNot written: %s", stage, floor, name);
            }
        }
    }
    std::fclose(g_StageLog);
    g_StageLog = nullptr;
}

}  // namespace

void LoadEditStageCsv() {
    const int stage = g_LoadStage;
    if (stage < 0 || stage >= kStageCount) return;
    for (int floor = 0; floor < kFloorCount; ++floor)
        ReadFloor(false, stage, floor, g_StageMapOrg[stage][floor]);
    for (int floor = 0; floor < kFloorCount; ++floor)
        ReadFloor(true, stage, floor, g_EnemyMapOrg[stage][floor]);
}

int WriteStageCsv() {
    for (int stage = 0; stage < kStageCount; ++stage) {
        char folder[kFolderNameSize];
        if (BuildStageSubfolderPath(folder, sizeof folder, stage)) MakeFolder(folder);
    }
    static bool unwritten[2][kStageCount][kFloorCount];
    int failures = 0;
    for (int kind = 0; kind < 2; ++kind) {
        const bool enemyFile = kind == 1;
        const StageGrid& grid = enemyFile ? g_EnemyMapOrg : g_StageMapOrg;
        for (int stage = 0; stage < kStageCount; ++stage) {
            for (int floor = 0; floor < kFloorCount; ++floor) {
                const bool written = WriteFile(enemyFile, stage, floor, grid[stage][floor]);
                unwritten[kind][stage][floor] = !written;
                if (!written) ++failures;
            }
        }
    }
    ReportUnwritten(unwritten, failures);
    return failures;
}
