#include "soak.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "field_checks.h"
#include "objects/player.h"
#include "objects/rain.h"
#include "platform/handles.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "progress/records.h"
#include "progress/save_file.h"
#include "runner_options.h"
#include "scenes/game_ctrl.h"
#include "scenes/play_flow_flags.h"
#include "scenes/stage_scroll.h"
#include "scenes/stage_select.h"
#include "scenes/title.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"
#include "system/system.h"

namespace fs = std::filesystem;

namespace {

// <chrono> cannot be compiled with the runner's code page; the monotonic clock in seconds.
double Seconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

constexpr int kSceneTitle = 0;
constexpr int kScenePlay = 3;
constexpr int kScenePause = 7;
constexpr int kSceneGameOver = 9;
constexpr int kSceneSelect = 10;
constexpr int kSceneEnding = 11;

// The temporary copy of the data directory; removed with everything the run wrote.
class DataCopy {
public:
    explicit DataCopy(const std::string& source) {
        char pattern[] = "/tmp/miltafone-soak-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        root_ = pattern;
        std::error_code error;
        fs::copy(source, root_, fs::copy_options::recursive, error);
        if (error) {
            fs::remove_all(root_, error);
            root_.clear();
            return;
        }
        // The run starts without progress, whatever the source directory holds.
        fs::remove(fs::path(root_) / kSaveFileName, error);
        fs::remove(fs::path(root_) / kSaveTempFileName, error);
    }
    ~DataCopy() {
        std::error_code error;
        if (!root_.empty()) fs::remove_all(root_, error);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// Keys held for a number of passes.
struct Gesture {
    std::vector<int> keys;
    int passes = 0;
};

struct SoakFigures {
    long long passes = 0;
    int stagesEntered = 0;
    int restarts = 0;
    int runsStarted = 0;
    int maxImages = 0;
    int maxSounds = 0;
    // Bit area * 2 + mode for every area and play mode a stage was entered in.
    unsigned areaModes = 0;
};

// The records and buffers that a read of the save file replaces, so a check can read and put them back.
struct ProgressSnapshot {
    StageRecord stages[kStageRecordCount];
    AreaRecord areas[kAreaCount];
    ResumeRecord resumes[kAreaCount];
    unsigned char areaBytes[kAreaCount][kAreaRecordBytes];
    unsigned char stageBytes[kStageRecordCount][kStageRecordBytes];

    void Take() {
        for (int i = 0; i < kStageRecordCount; ++i) stages[i] = *g_StageRecords[i];
        for (int a = 0; a < kAreaCount; ++a) areas[a] = *g_AreaRecords[a];
        std::memcpy(resumes, g_ResumeRecords, sizeof resumes);
        std::memcpy(areaBytes, g_AreaSaveBuf, sizeof areaBytes);
        std::memcpy(stageBytes, g_StageSaveBuf, sizeof stageBytes);
    }
    void Restore() const {
        for (int i = 0; i < kStageRecordCount; ++i) *g_StageRecords[i] = stages[i];
        for (int a = 0; a < kAreaCount; ++a) *g_AreaRecords[a] = areas[a];
        std::memcpy(g_ResumeRecords, resumes, sizeof resumes);
        std::memcpy(g_AreaSaveBuf, areaBytes, sizeof areaBytes);
        std::memcpy(g_StageSaveBuf, stageBytes, sizeof stageBytes);
    }
};

int FileInt(const std::string& bytes, size_t offset) {
    unsigned int value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<int>(value);
}

// Every record of the file is taken by the game's reader: afterwards the buffers hold the file's blocks
// and the resume points its values.
bool SaveFileReadsBack(const std::string& bytes) {
    static ProgressSnapshot snapshot;
    snapshot.Take();
    ReadSaveFile();
    StoreProgress();
    bool same = std::memcmp(g_AreaSaveBuf, bytes.data() + kAreaBlockOffset, sizeof g_AreaSaveBuf) == 0 &&
                std::memcmp(g_StageSaveBuf, bytes.data() + kStageBlockOffset, sizeof g_StageSaveBuf) == 0;
    for (int a = 0; a < kAreaCount && same; ++a) {
        const ResumeRecord& r = g_ResumeRecords[a];
        const int values[] = {r.stage, r.area, r.areaStage, r.entryLives, r.lives, r.playTime, r.valid};
        for (int i = 0; i < 7; ++i) {
            same = same && values[i] == FileInt(bytes, kResumeBlockOffset + a * kResumeRecordBytes + 4 * i);
        }
    }
    snapshot.Restore();
    return same;
}

class SoakRun {
public:
    SoakRun(System_c& system, unsigned seed) : system_(system), random_(seed), nextArea_(seed % kAreaCount) {}

    // One pass: keys, the pass, the checks. False with error set at a fault; stop set when the loop ended.
    bool Step(std::string& error, bool& stop);

    const SoakFigures& figures() const { return figures_; }

private:
    int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Roll(1, 100) <= percent; }
    int AnyArrow() {
        static const int kArrows[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
        return kArrows[Roll(0, 3)];
    }

    Gesture NextGesture();
    Gesture PlayGesture();
    Gesture MenuGesture();
    void Steer();
    void StartNextTarget();
    void PlaceSlimeAtFinalTrigger();
    void RestartAfterEnding();
    bool CheckHandles(bool stageStarted, std::string& error);
    bool CheckSaveFile(std::string& error);

    System_c& system_;
    std::mt19937 random_;
    SoakFigures figures_;
    Gesture gesture_;
    std::vector<Gesture> queued_;
    int sceneBefore_ = -1;
    int passesInScene_ = 0;
    int sceneBudget_ = 0;
    int nextArea_;
    int nextLine_ = 0;
    bool leaving_ = false;
    bool goForEnding_ = false;
    std::map<int, std::pair<int, int>> handlesAtStart_;
    std::string lastSave_;
};

Gesture SoakRun::PlayGesture() {
    const int pick = Roll(1, 100);
    if (pick <= 50) return {{AnyArrow()}, Roll(1, 48)};
    if (pick <= 62) return {{AnyArrow(), kKeyZ}, Roll(2, 20)};
    if (pick <= 77) return {{kKeyZ}, Roll(1, 4)};
    if (pick <= 85) return {{kKeyX}, Chance(50) ? Roll(1, 4) : Roll(12, 20)};
    if (pick <= 88) return {{kKeyEscape}, Roll(1, 3)};
    return {{}, Roll(1, 30)};
}

Gesture SoakRun::MenuGesture() {
    const int pick = Roll(1, 100);
    if (pick <= 40) return {{AnyArrow()}, Roll(1, 3)};
    if (pick <= 75) return {{kKeyZ}, Roll(1, 3)};
    if (pick <= 83) return {{kKeyX}, Roll(1, 3)};
    if (pick <= 86) return {{kKeyEscape}, Roll(1, 2)};
    return {{}, Roll(1, 20)};
}

Gesture SoakRun::NextGesture() {
    if (!queued_.empty()) {
        Gesture next = queued_.front();
        queued_.erase(queued_.begin());
        return next;
    }
    // A gap between gestures, so taps are seen as new presses.
    if (!gesture_.keys.empty()) return {{}, Roll(1, 3)};
    switch (g_Scene) {
        case kSceneTitle:
            // The title's second item quits the game: the soak only ever starts.
            if (g_TitleCursor != 0) return {{kKeyUp}, 1};
            return Chance(75) ? Gesture{{kKeyZ}, Roll(2, 4)} : Gesture{{}, Roll(1, 20)};
        case kScenePlay:
            return PlayGesture();
        case kSceneEnding:
            return Chance(5) ? Gesture{{kKeyReturn}, 1} : Gesture{{}, Roll(10, 60)};
        default:
            return MenuGesture();
    }
}

// The run starts as go in the select starts it; from another scene the game is first brought to the
// select as the menus and the clear screen leave for it.
void SoakRun::StartNextTarget() {
    if (g_Scene != kSceneSelect) {
        g_Stage = 0;
        system_.gameCtrl->RestartStage();
    }
    if (PlaceSelectAtGo(nextArea_, nextLine_)) ++figures_.runsStarted;
    const AreaRecord* area = g_AreaRecords[nextArea_];
    if (++nextLine_ > std::min(area->stageCount, kStagesPerArea)) {
        nextLine_ = 0;
        nextArea_ = (nextArea_ + 1) % kAreaCount;
    }
}

// The guide of the random input: it leaves a stage after a while through the pause menu, and starts
// runs of every area in turn where the random choices in the select would take too long.
void SoakRun::Steer() {
    if (g_Scene != sceneBefore_) {
        sceneBefore_ = g_Scene;
        passesInScene_ = 0;
        sceneBudget_ = g_Scene == kScenePlay ? Roll(300, 3000) : Roll(200, 900);
        if (g_Scene == kScenePlay) goForEnding_ = Chance(50);
        if (g_Scene == kSceneSelect) leaving_ = false;
    }
    ++passesInScene_;
    const bool overBudget = passesInScene_ > sceneBudget_;
    switch (g_Scene) {
        case kScenePlay:
            if (goForEnding_ && passesInScene_ == 120) PlaceSlimeAtFinalTrigger();
            if (overBudget && !leaving_) {
                leaving_ = true;
                queued_ = {{{}, 2}, {{kKeyEscape}, 2}, {{}, 90}};
            }
            break;
        case kScenePause:
        case kSceneGameOver:
            if (leaving_ && queued_.empty()) {
                queued_ = {{{}, 30}, {{kKeyDown}, 2}, {{}, 4}, {{kKeyDown}, 2},
                           {{}, 4},  {{kKeyZ}, 2},    {{}, 90}};
            }
            if (passesInScene_ > 2000) StartNextTarget();
            break;
        case kSceneSelect:
            if (overBudget) StartNextTarget();
            break;
        case kSceneEnding:
            if (overBudget) RestartAfterEnding();
            break;
        default:
            // Titles, clears and transitions that random keys do not leave in time.
            if (passesInScene_ > 3000) StartNextTarget();
            break;
    }
}

// Puts the slime below the final stage's rain, which starts the closing messages and then the ending.
void SoakRun::PlaceSlimeAtFinalTrigger() {
    if (g_RainList.count == 0 || g_Player == nullptr || g_FinalTriggerFired != 0) return;
    const Rain_C& rain = *g_RainList.items[0];
    if (rain.floor != g_Floor || !IsInField(rain.x, rain.y + 1)) return;
    g_Player->tileX = g_Player->drawX = rain.x;
    g_Player->tileY = g_Player->drawY = rain.y + 1;
    g_Player->stepOffset = 0;
}

// The ending stays on its closing picture: what the game does when an ending reports that it is over.
void SoakRun::RestartAfterEnding() {
    StopSoundPlayback(g_BgmTitle);
    system_.gameCtrl->RestartStage();
    system_.gameCtrl->ResetStage();
    g_Scene = kSceneTitle;
    ++figures_.restarts;
}

bool SoakRun::CheckHandles(bool stageStarted, std::string& error) {
    const int images = LiveImageCount();
    const int sounds = LiveSoundCount();
    figures_.maxImages = std::max(figures_.maxImages, images);
    figures_.maxSounds = std::max(figures_.maxSounds, sounds);
    if (!stageStarted) return true;
    ++figures_.stagesEntered;
    if (g_Area >= 0 && g_Area < kAreaCount && (g_PlayMode == 0 || g_PlayMode == 1)) {
        figures_.areaModes |= 1u << (g_Area * 2 + g_PlayMode);
    }
    // The last stage transition keeps its two field pictures until the next one replaces them.
    const int stageImages = images - (g_StageScroll != nullptr ? 2 : 0);
    const auto found = handlesAtStart_.find(g_Stage);
    if (found == handlesAtStart_.end()) {
        handlesAtStart_[g_Stage] = {stageImages, sounds};
        return true;
    }
    if (found->second.first != stageImages || found->second.second != sounds) {
        error = "stage " + std::to_string(g_Stage) + " started with " + std::to_string(stageImages) +
                " images and " + std::to_string(sounds) + " sounds, first with " +
                std::to_string(found->second.first) + " and " + std::to_string(found->second.second);
        return false;
    }
    return true;
}

bool SoakRun::CheckSaveFile(std::string& error) {
    std::error_code code;
    if (fs::exists(kSaveTempFileName, code)) {
        error = std::string(kSaveTempFileName) + " left behind";
        return false;
    }
    std::ifstream in(kSaveFileName, std::ios::binary);
    if (!in) return true;  // nothing saved yet
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != static_cast<size_t>(kSaveFileSize)) {
        error = std::string(kSaveFileName) + " holds " + std::to_string(bytes.size()) + " bytes";
        return false;
    }
    if (bytes == lastSave_) return true;
    if (!SaveFileReadsBack(bytes)) {
        error = std::string(kSaveFileName) + " does not read back";
        return false;
    }
    lastSave_ = std::move(bytes);
    return true;
}

bool SoakRun::Step(std::string& error, bool& stop) {
    Steer();
    if (gesture_.passes <= 0) gesture_ = NextGesture();
    --gesture_.passes;
    HeadlessReleaseAllKeys();
    for (int key : gesture_.keys) HeadlessSetKey(key, true);

    const int stageBefore = g_Stage;
    const bool runStartPending = g_RunStartRequest != 0;
    if (!system_.RunPass()) {
        stop = true;
        error = "the main loop ended";
        return false;
    }
    ++figures_.passes;
    // A run start raised in this pass (by the select) builds the stage's objects only in the next one.
    const bool stageStarted =
        g_Scene == kScenePlay && g_RunStartRequest == 0 && (runStartPending || g_Stage != stageBefore);
    if (!CheckFieldState(error) || !CheckHandles(stageStarted, error) || !CheckSaveFile(error)) {
        error = "pass " + std::to_string(figures_.passes) + ", scene " + std::to_string(g_Scene) +
                ", stage " + std::to_string(g_Stage) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int RunSoak(const RunnerOptions& options) {
    DataCopy data(options.dataDir);
    if (data.root().empty() || chdir(data.root().c_str()) != 0) {
        std::fprintf(stderr, "miltafone-run: cannot copy data directory '%s'\n", options.dataDir.c_str());
        return 2;
    }
    static System_c system;
    StartGame(system);
    bool running = system.PresentFirstFrame();
    // The loading passes read every stage; the soak begins at the title.
    for (int pass = 0; running && g_SysState != 2; ++pass) running = system.RunPass();

    SoakRun run(system, static_cast<unsigned>(options.soakSeed));
    const double end = Seconds() + options.soakSeconds;
    std::string error;
    bool ok = running;
    bool stop = !running;
    while (ok && !stop && Seconds() < end) ok = run.Step(error, stop);
    const SoakFigures& f = run.figures();
    std::printf(
        "soak: seconds=%d seed=%d passes=%lld stages=%d area-modes=%d/16 runs=%d restarts=%d images.max=%d "
        "sounds.max=%d\n",
        options.soakSeconds, options.soakSeed, f.passes, f.stagesEntered, __builtin_popcount(f.areaModes),
        f.runsStarted, f.restarts, f.maxImages, f.maxSounds);
    if (!ok) std::fprintf(stderr, "miltafone-run: soak failed at %s\n", error.c_str());
    FinishGame();
    return ok ? 0 : 1;
}
