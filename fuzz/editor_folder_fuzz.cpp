// The editor's side of a dropped folder: eight stage files cut from one input (at the zero bytes; the
// ninth part's first byte picks the stage slot) go through the editor's loader, the importer, the
// checker and the writer, and the game's own reader must read back exactly what the checker produced.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/edit_model.h"
#include "editor/editor_host.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"
#include "fuzz_support.h"
#include "stage/stage_grid.h"
#include "system/system.h"

namespace fs = std::filesystem;

namespace {

StageGrid s_ConvertedStages;
StageGrid s_ConvertedEnemies;

std::string StageFile(const std::string& folder, int slot, bool enemy, int floor) {
    char name[64];
    std::snprintf(name, sizeof name, "/stage%02d/%s%02d-%d.csv", slot, enemy ? "Enemy" : "stage", slot,
                  floor);
    return folder + name;
}

// The writer puts a value the game cannot hold down as empty, so that every line keeps its 16 fields.
int Writable(int value) { return value >= 0 && value <= 255 ? value : kCellEmpty; }

// The stage slot's files as the converter left them and as the game's reader read them back.
void ExpectSame(const char* kind, int stage, const StageGrid& read, const StageGrid& converted) {
    const int* r = &read[stage][0][0][0][0];
    const int* w = &converted[stage][0][0][0][0];
    constexpr size_t kCells = sizeof(StageGrid) / sizeof(int) / kStageCount;
    size_t i = 0;
    while (i < kCells && r[i] == Writable(w[i])) ++i;
    if (i == kCells) return;
    const int y = i % kFieldSize, x = i / kFieldSize % kFieldSize, layer = i / 256 % kLayerCount,
              floor = static_cast<int>(i / 1024);
    std::fprintf(stderr, "%s file of stage %d floor %d layer %d (%d, %d): converted %d, read back %d\n", kind,
                 stage, floor, layer, x, y, w[i], r[i]);
    FuzzFault("the game reads back other stages than the editor wrote");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    KeepArgumentPathsAbsolute(argc, argv);
    EnterFuzzDataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The folder is the working directory's "Stage", where the game's reader looks.
    const std::string folder = EnterFuzzDataDir() + "/Stage";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);

    const std::vector<std::string> parts = SplitAtZeros(data, size, 9);
    const int slot =
        parts.size() > 8 && !parts[8].empty() ? static_cast<unsigned char>(parts[8][0]) % kStageCount : 0;
    for (int file = 0; file < 8 && file < static_cast<int>(parts.size()); ++file) {
        WriteFuzzFile(StageFile(folder, slot, file >= 4, file % 4),
                      reinterpret_cast<const uint8_t*>(parts[file].data()), parts[file].size());
    }
    if (folder.size() >= sizeof g_StageFolder) FuzzFault("temporary folder path too long");
    std::memcpy(g_StageFolder, folder.c_str(), folder.size() + 1);

    const int loadStage = g_LoadStage;
    for (g_LoadStage = 0; g_LoadStage < kStageCount; ++g_LoadStage) LoadEditStageCsv();
    g_LoadStage = loadStage;
    // Every floor counts as edited, so that the writer replaces even a file it read damaged and the round
    // trip below covers every file.
    for (auto& stage : g_FloorEdited)
        for (bool& edited : stage) edited = true;
    ImportStages();
    ConvertStages();
    std::memcpy(s_ConvertedStages, g_StageMapOrg, sizeof(StageGrid));
    std::memcpy(s_ConvertedEnemies, g_EnemyMapOrg, sizeof(StageGrid));
    if (WriteStageCsv() != 0) FuzzFault("the writer left files unwritten");

    // Cells the reader does not reach keep this mark and fail the comparison.
    std::memset(g_StageMapOrg, 0x5A, sizeof(StageGrid));
    std::memset(g_EnemyMapOrg, 0x5A, sizeof(StageGrid));
    // The input's own slot and an empty one: the other 62 are written from empty slots the same way, and
    // reading all 64 back would cost most of every input.
    const int emptySlot = (slot + 1) % kStageCount;
    for (const int stage : {slot, emptySlot}) {
        LoadStageCsv(stage);
        ExpectSame("tile", stage, g_StageMapOrg, s_ConvertedStages);
        ExpectSame("enemy", stage, g_EnemyMapOrg, s_ConvertedEnemies);
    }
    EndFuzzInput();
    return 0;
}
