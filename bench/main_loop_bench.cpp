// The main loop's own share of a frame: pump, clear, keyboard counters, a game step, present.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/headless.h"
#include "platform/input.h"
#include "platform/window.h"
#include "system/key.h"
#include "system/system.h"

namespace {

void BM_KeyCounterUpdate(benchmark::State& state) {
    HeadlessSetKey(kKeyRight, true);
    HeadlessSetKey(kKeyZ, true);
    for (auto _ : state) {
        CKey::GetInstance()->UpdateCounters();
        benchmark::DoNotOptimize(CKey::GetInstance()->Z);
    }
    HeadlessReleaseAllKeys();
}
BENCHMARK(BM_KeyCounterUpdate);

// A pass on the title after the loading screen, with the shipped data.
void BM_MainLoopPassAfterLoading(benchmark::State& state) {
    char previous[PATH_MAX];
    if (getcwd(previous, sizeof(previous)) == nullptr) previous[0] = '\0';
    const char* source = std::getenv("MF_SOURCE_DIR");
    if (chdir((std::string(source != nullptr ? source : ".") + "/data").c_str()) != 0) {
        state.SkipWithError("no data directory");
        return;
    }
    static System_c system;
    StartGame(system);
    system.PresentFirstFrame();
    for (int pass = 0; pass < 65; ++pass) system.RunPass();
    for (auto _ : state) {
        if (!system.RunPass()) {
            state.SkipWithError("the main loop ended");
            break;
        }
    }
    FinishGame();
    if (previous[0] != '\0' && chdir(previous) != 0) state.SkipWithError("cannot go back");
}
BENCHMARK(BM_MainLoopPassAfterLoading)->Unit(benchmark::kMicrosecond);

}  // namespace
