// Cost of one loading frame's stage reads: eight CSV files opened through the case-folded lookup
// (the folder on disk is "stage" while the game asks for "Stage") and scanned value by value.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file.h"
#include "platform/file_access.h"

namespace fs = std::filesystem;

namespace {

// Creates a temporary folder, makes it the working directory and fills it with 64 stages of four
// floors, with one stage and one enemy file per floor. The destructor goes back to the previous
// directory and removes the folder. If mkdtemp fails, nothing is written and the working directory
// stays as it was.
class StageFolder {
public:
    StageFolder() {
        char pattern[] = "/tmp/mf-file-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        dir_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(dir_);
        std::string csv;
        // Four blocks of 16 CRLF rows of 16 values, with a blank line after each block. The value
        // is (x * y + block) % 120, e.g. x 15, y 15, block 0 gives 225 % 120 = 105.
        for (int block = 0; block < 4; ++block) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x)
                    csv += std::to_string((x * y + block) % 120) + (x < 15 ? "," : "\r\n");
            }
            csv += "\r\n";
        }
        for (int stage = 0; stage < 64; ++stage) {
            char folder[32];
            snprintf(folder, sizeof folder, "stage/stage%02d", stage);
            fs::create_directories(folder);
            for (int floor = 0; floor < 4; ++floor) {
                char name[96];
                snprintf(name, sizeof name, "%s/stage%02d-%d.csv", folder, stage, floor);
                // Stage and enemy files hold the same text.
                std::ofstream(name, std::ios::binary) << csv;
                snprintf(name, sizeof name, "%s/enemy%02d-%d.csv", folder, stage, floor);
                std::ofstream(name, std::ios::binary) << csv;
            }
        }
    }
    ~StageFolder() {
        if (dir_.empty()) return;
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

private:
    std::string dir_;
    fs::path previous_;
};

// Made once and removed at exit, so the setup stays out of the measurements.
void UseStageFolder() { static StageFolder folder; }

// Laid out like the CSV: four blocks of 16 rows of 16.
int g_cells[4][16][16];

void BM_ReadOneStage(benchmark::State& state) {
    UseStageFolder();
    int stage = 0;
    for (auto _ : state) {
        for (int file = 0; file < 8; ++file) {
            char path[64];
            // "Stage" and "Enemy" are capitalised while the files on disk are "stage" and "enemy",
            // so every open goes through the case-folded lookup.
            snprintf(path, sizeof path,
                     file < 4 ? "Stage/stage%02d/stage%02d-%d.csv" : "Stage/stage%02d/Enemy%02d-%d.csv",
                     stage, stage, file % 4);
            const int handle = OpenFileForReading(path, 0);
            for (auto& block : g_cells)
                for (auto& row : block)
                    for (int x = 0; x < 16; ++x) ScanFileFormatted(handle, x < 15 ? "%d," : "%d", &row[x]);
            ReleaseAnyHandle(handle);
        }
        benchmark::DoNotOptimize(g_cells);
        // Stepping through all 64 stages makes each iteration read different files.
        stage = (stage + 1) % 64;
    }
}
BENCHMARK(BM_ReadOneStage);

// The same two paths each time: the cost of the lookup, open and release without any reading.
void BM_OpenOneStage(benchmark::State& state) {
    UseStageFolder();
    for (auto _ : state) {
        for (int file = 0; file < 8; ++file) {
            const int handle = OpenFileForReading(
                file < 4 ? "Stage/stage05/stage05-1.csv" : "Stage/stage05/Enemy05-2.csv", 0);
            ReleaseAnyHandle(handle);
        }
    }
}
BENCHMARK(BM_OpenOneStage);

void BM_ResolveFoldedPath(benchmark::State& state) {
    UseStageFolder();
    // Backslashes and mixed case throughout, so every part of the path has to be folded.
    for (auto _ : state) benchmark::DoNotOptimize(ResolveDiskPath("Stage\\STAGE07\\Enemy07-3.CSV"));
}
BENCHMARK(BM_ResolveFoldedPath);

}  // namespace
