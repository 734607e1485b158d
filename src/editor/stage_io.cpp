#include "editor/stage_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/edit_model.h"
#include "editor/stage_checker.h"
#include "editor/stage_paths.h"
#include "editor/whole_file_write.h"
#include "platform/file.h"
#include "platform/file_access.h"
#include "stage/stage_grid.h"
#include "system/system.h"

char g_WritePath[kWritePathSize];
CsvFault g_ReadFaults[2][kStageCount][kFloorCount];
int g_KeptFiles = 0;

namespace {

using GridFloor = int[kLayerCount][kFieldSize][kFieldSize];

bool g_FileFound[2][kStageCount][kFloorCount];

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
    CsvFault& fault = g_ReadFaults[enemyFile ? 1 : 0][stage][floor];
    fault = CsvFault{};
    bool& found = g_FileFound[enemyFile ? 1 : 0][stage][floor];
    found = false;
    if (!BuildStageFilePath(g_LoadPath, sizeof g_LoadPath, enemyFile, stage, floor)) return;
    const int handle = OpenFileForReadingUpTo(g_LoadPath, kMostStageFileBytes);
    // A file that is there but cannot be read (another user's, larger than any stage file, no regular
    // file) is damage like any other: named, and kept at output rather than replaced by an empty floor.
    if (handle == 0 && errno != ENOENT) fault.error = errno;
    found = handle != 0 || fault.error != 0;
    if (handle == 0) return;
    fault = ReadFloorText(handle, cells);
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
bool WriteFloor(const char* path, const GridFloor& cells, std::string& reason) {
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
    return WriteStageFile(path, text, static_cast<size_t>(out - text), reason);
}

// The stage folder as it is on disk: MakeFolder keeps an existing folder spelt in another case. A file
// of another case is replaced under its own name, so that no second spelling appears beside it.
bool WriteFile(bool enemyFile, int stage, int floor, const GridFloor& cells, std::string& reason) {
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
    return WriteFloor(g_WritePath, cells, reason);
}

enum FileOutcome : unsigned char { kWritten, kNotWritten, kKept };

const char* OutcomeText(FileOutcome outcome) {
    return outcome == kKept ? "Kept as it was (read damaged, floor not edited)" : "Not written";
}

using FileReasons = std::string[2][kStageCount][kFloorCount];

// Files that could not be written (with why, when the system said), then files kept, go at the end of
// the log of the conversion just before, when that log was written; without it there is nowhere whole
// to add them.
void ReportOutcomes(const FileOutcome (&outcomes)[2][kStageCount][kFloorCount], const FileReasons& reasons) {
    if (!ReopenStageLog()) return;
    for (const FileOutcome listed : {kNotWritten, kKept}) {
        for (int kind = 0; kind < 2; ++kind) {
            for (int stage = 0; stage < kStageCount; ++stage) {
                for (int floor = 0; floor < kFloorCount; ++floor) {
                    if (outcomes[kind][stage][floor] != listed) continue;
                    char name[kFileNameSize];
                    BuildStageFileName(name, sizeof name, kind == 1, stage, floor);
                    const std::string& reason = reasons[kind][stage][floor];
                    if (reason.empty()) {
                        WriteStageLogLine("\tS%d:F%d\t%s: %s", stage, floor, OutcomeText(listed), name);
                    } else {
                        WriteStageLogLine("\tS%d:F%d\t%s: %s (%s)", stage, floor, OutcomeText(listed), name,
                                          reason.c_str());
                    }
                }
            }
        }
    }
    CloseStageLog();
}

bool KeepsDamagedFile(int kind, int stage, int floor) {
    return g_ReadFaults[kind][stage][floor].Found() && !g_FloorEdited[stage][floor];
}

}  // namespace

void LoadEditStageCsv() {
    const int stage = g_LoadStage;
    if (stage < 0 || stage >= kStageCount) return;
    for (int floor = 0; floor < kFloorCount; ++floor) {
        g_FloorEdited[stage][floor] = false;
        ReadFloor(false, stage, floor, g_StageMapOrg[stage][floor]);
    }
    for (int floor = 0; floor < kFloorCount; ++floor)
        ReadFloor(true, stage, floor, g_EnemyMapOrg[stage][floor]);
}

void ClearReadFaults() {
    for (auto& kind : g_ReadFaults) {
        for (auto& stage : kind) {
            for (CsvFault& fault : stage) fault = CsvFault{};
        }
    }
}

int CountFoundFiles() {
    int count = 0;
    for (const auto& kind : g_FileFound) {
        for (const auto& stage : kind) {
            for (const bool found : stage) count += found ? 1 : 0;
        }
    }
    return count;
}

int CountDamagedFiles() {
    int count = 0;
    for (int index = NextDamagedFile(0); index >= 0; index = NextDamagedFile(index + 1)) ++count;
    return count;
}

StageFileSlot StageFileAt(int index) {
    return {index / (kStageCount * kFloorCount), index / kFloorCount % kStageCount, index % kFloorCount};
}

int NextDamagedFile(int index) {
    for (; index >= 0 && index < kStageFileSlots; ++index) {
        const StageFileSlot at = StageFileAt(index);
        if (g_ReadFaults[at.kind][at.stage][at.floor].Found()) return index;
    }
    return -1;
}

void LogDamagedFiles() {
    for (int index = NextDamagedFile(0); index >= 0; index = NextDamagedFile(index + 1)) {
        const StageFileSlot at = StageFileAt(index);
        const CsvFault& fault = g_ReadFaults[at.kind][at.stage][at.floor];
        char name[kFileNameSize];
        BuildStageFileName(name, sizeof name, at.kind == 1, at.stage, at.floor);
        if (fault.error != 0) {
            WriteStageLogLine("\tS%d:F%d\tNot read: %s (%s)", at.stage, at.floor, name,
                              StageFileReadFailureText(fault.error));
        } else {
            WriteStageLogLine("\tS%d:F%d\tNot read whole: %s line %d field %d", at.stage, at.floor, name,
                              fault.line, fault.column);
        }
    }
}

int WriteStageCsv() {
    for (int stage = 0; stage < kStageCount; ++stage) {
        char folder[kFolderNameSize];
        if (BuildStageSubfolderPath(folder, sizeof folder, stage)) MakeFolder(folder);
    }
    static FileOutcome outcomes[2][kStageCount][kFloorCount];
    static FileReasons reasons;
    int failures = 0;
    g_KeptFiles = 0;
    for (int kind = 0; kind < 2; ++kind) {
        const bool enemyFile = kind == 1;
        const StageGrid& grid = enemyFile ? g_EnemyMapOrg : g_StageMapOrg;
        for (int stage = 0; stage < kStageCount; ++stage) {
            for (int floor = 0; floor < kFloorCount; ++floor) {
                FileOutcome& outcome = outcomes[kind][stage][floor];
                std::string& reason = reasons[kind][stage][floor];
                reason.clear();
                if (KeepsDamagedFile(kind, stage, floor)) {
                    outcome = kKept;
                    ++g_KeptFiles;
                } else if (WriteFile(enemyFile, stage, floor, grid[stage][floor], reason)) {
                    outcome = kWritten;
                    // What is on disk now is what the editor holds.
                    g_ReadFaults[kind][stage][floor] = CsvFault{};
                } else {
                    outcome = kNotWritten;
                    ++failures;
                }
            }
        }
    }
    if (failures > 0 || g_KeptFiles > 0) ReportOutcomes(outcomes, reasons);
    return failures;
}
