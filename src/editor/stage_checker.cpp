#include "editor/stage_checker.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <string>

#include "editor/edit_model.h"
#include "editor/palette.h"
#include "editor/stage_io.h"
#include "editor/stage_paths.h"
#include "platform/fresh_file.h"

bool g_StageLogOpen = false;
char g_LogPath[kLogPathSize];
bool g_StageLogComplete = false;
int g_TopRowPattern[kFieldSize];
int g_WarpLinkCount[kWarpLinkSlots];

namespace {

// The log being written, held whole until it is closed; kept after that, for lines added at its end.
std::string& StageLogText() {
    static std::string text;
    return text;
}

// Longer than any line the checker or the writer makes; a longer one is cut.
constexpr size_t kLogLineSize = 2048;

using GridFloor = int[kLayerCount][kFieldSize][kFieldSize];
using GridLayer = int[kFieldSize][kFieldSize];

constexpr int kGroundTab = 0;
constexpr int kObjectTab = 1;
constexpr int kLastColumn = kFieldSize - 1;
constexpr int kBottomRow = kFieldSize - 1;

const char* const kTextOnWall = "壁の上にテキストがあります。";
// Pass value 1 is the game's free cell without text: such a square never shows its page.
const char* const kTextNeverShown = "テキスト番号1のマスは表示されません。";
const char* const kSideNotWall = "側面が壁ではありません";
const char* const kTopRowMismatch = "前のステージと壁の位置が一致していません。";
const char* const kUnknownGround = "登録されていない建材が使われています。";
const char* const kUnknownObject = "登録されていないオブジェクトが使われています。";
const char* const kSwitchOutOfRange = "範囲外のスイッチ番号が使われています。";
const char* const kWarpThirdEnd = "同じワープリンクが3つ以上あります。";
const char* const kCountWithoutText = "テキストマス以外にテキスト読み込み個数が設定されています。";

// The codes standing in the slots of the ground tab and of the object tab, as flags by code, so the
// registry test is one look-up per cell instead of a scan of 108 slots.
struct Registry {
    bool ground[kPaletteSize];
    bool object[kPaletteSize];
};

void CollectTab(int tab, bool (&registered)[kPaletteSize]) {
    for (bool& flag : registered) flag = false;
    for (int column = 0; column < kPaletteColumns; ++column) {
        for (int row = 0; row < kPaletteRows; ++row) {
            const int code = g_PaletteSlot[tab][column][row];
            if (code >= 0 && code < kPaletteSize) registered[code] = true;
        }
    }
}

bool IsRegistered(const bool (&registered)[kPaletteSize], int code) {
    return code >= 0 && code < kPaletteSize && registered[code];
}

void WriteFinding(int stage, int floor, int x, int y, const char* text) {
    WriteStageLogLine("\tS%d:F%d:X%d:Y%d\t%s", stage, floor, x, y, text);
}

void FillLayer(GridLayer& layer, int value) {
    for (auto& column : layer) {
        for (int& cell : column) cell = value;
    }
}

// Only the layers that carry tiles decide: a floor of texts or enemy settings alone is still empty.
bool IsEmptyFloor(const EditFloor& edit) {
    for (int layer : {EditPass, EditGround, EditObject, EditSwitchLink}) {
        for (const auto& column : edit[layer]) {
            for (int value : column) {
                if (value != kEditUnset && value != 0 && value != 255) return false;
            }
        }
    }
    return true;
}

void ConvertPass(int stage, int floor, const EditFloor& edit, GridLayer& pass) {
    FillLayer(pass, kCellEmpty);
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            int value = edit[EditPass][x][y] == 0 ? kCellBlocked : kCellEmpty;
            const int text = edit[EditTextPage][x][y];
            if (text != kEditUnset && text != 255) {
                if (value != kCellBlocked) {
                    value = text;
                    if (value == kCellFreeNoText) WriteFinding(stage, floor, x, y, kTextNeverShown);
                } else {
                    WriteFinding(stage, floor, x, y, kTextOnWall);
                }
            }
            // The bottom row of floor 0 is the way out, except where a text square stands.
            if (floor == 0 && y == kBottomRow && value == kCellEmpty) value = kCellExit;
            pass[x][y] = value;
        }
    }
    for (int y = 0; y < kFieldSize; ++y) {
        if (edit[EditPass][0][y] != 0) WriteFinding(stage, floor, 0, y, kSideNotWall);
        if (edit[EditPass][kLastColumn][y] != 0) WriteFinding(stage, floor, kLastColumn, y, kSideNotWall);
    }
    if (floor != 0) return;
    // Stage 1 is deliberately not held to stage 0's bottom row.
    if (stage >= 2) {
        for (int x = 0; x < kFieldSize; ++x) {
            const bool open = pass[x][0] != kCellBlocked;
            if ((g_TopRowPattern[x] == 0 && open) || (g_TopRowPattern[x] == 1 && !open)) {
                WriteFinding(stage, 0, x, 0, kTopRowMismatch);
            }
        }
    }
    for (int x = 0; x < kFieldSize; ++x) g_TopRowPattern[x] = pass[x][kBottomRow] != kCellBlocked ? 1 : 0;
}

// Belts live in the ground layer at run time, over whatever ground was painted.
void ConvertGround(int stage, int floor, const EditFloor& edit, const Registry& registry, GridLayer& ground) {
    FillLayer(ground, kCellEmpty);
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            const int code = edit[EditGround][x][y];
            if (code != kEditUnset) {
                ground[x][y] = code;
                if (!IsRegistered(registry.ground, code)) WriteFinding(stage, floor, x, y, kUnknownGround);
            }
            const int object = edit[EditObject][x][y];
            if (IsBeltCode(object)) ground[x][y] = object;
        }
    }
}

void ConvertObject(int stage, int floor, const EditFloor& edit, const Registry& registry,
                   GridLayer& objects) {
    FillLayer(objects, kCellEmpty);
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            const int code = edit[EditObject][x][y];
            if (code == kEditUnset) continue;
            if (!IsBeltCode(code)) objects[x][y] = code;
            if (!IsRegistered(registry.object, code)) WriteFinding(stage, floor, x, y, kUnknownObject);
        }
    }
}

// Switch link, then warp link, then text read count; a later one replaces an earlier one's value.
void ConvertLink(int stage, int floor, const EditFloor& edit, GridLayer& links) {
    FillLayer(links, kCellEmpty);
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            int& link = links[x][y];
            const int channel = edit[EditSwitchLink][x][y];
            if (channel >= 0 && channel <= 254) {
                link = channel;
                if (channel < 50 || channel > 100) WriteFinding(stage, floor, x, y, kSwitchOutOfRange);
            }
            // The first end of a pair keeps the painted number, every later end gets its partner number.
            const int warp = edit[EditWarpLink][x][y];
            if (warp >= 10 && warp <= 49) {
                const int seen = g_WarpLinkCount[warp];
                if (seen == 0) {
                    link = warp;
                } else {
                    link = warp + 1;
                    if (seen >= 2) WriteFinding(stage, floor, x, y, kWarpThirdEnd);
                }
                g_WarpLinkCount[warp] = seen + 1;
            }
            const int count = edit[EditTextCount][x][y];
            if (count >= 0 && count <= 254) {
                const int text = edit[EditTextPage][x][y];
                if (text >= 1 && text <= 254) {
                    link = count - 1;
                } else {
                    WriteFinding(stage, floor, x, y, kCountWithoutText);
                }
            }
        }
    }
}

void ConvertEnemies(const EditFloor& edit, GridFloor& enemy) {
    for (auto& layer : enemy) FillLayer(layer, kCellEmpty);
    for (int x = 0; x < kFieldSize; ++x) {
        for (int y = 0; y < kFieldSize; ++y) {
            const int route = edit[EditEnemyDir][x][y];
            const int speed = edit[EditEnemySpeed][x][y];
            const int wait = edit[EditEnemyWait][x][y];
            const int control = edit[EditEnemyCtrl][x][y];
            if (route != kEditUnset) enemy[RouteLayer][x][y] = route;
            if (speed != kEditUnset) enemy[SpeedLayer][x][y] = speed;
            // A route cell without a wait of its own waits one frame.
            if (wait != kEditUnset) {
                enemy[WaitLayer][x][y] = wait;
            } else if (route != kEditUnset) {
                enemy[WaitLayer][x][y] = 1;
            }
            if (control >= 1 && control <= 254) enemy[EnemyLinkLayer][x][y] = control;
        }
    }
}

void ConvertStage(int stage, const Registry& registry) {
    for (int& count : g_WarpLinkCount) count = 0;
    WriteStageLogLine("---Stage:%d---", stage);
    for (int floor = 0; floor < kFloorCount; ++floor) {
        const EditFloor& edit = g_EditMap[stage][floor];
        if (IsEmptyFloor(edit)) {
            WriteStageLogLine("\tS%d:F%d\tNot output", stage, floor);
            // Without a floor 0 the stage does not exist; its upper floors are not looked at.
            if (floor == 0) return;
            continue;
        }
        GridFloor& tiles = g_StageMapOrg[stage][floor];
        ConvertPass(stage, floor, edit, tiles[PassLayer]);
        ConvertGround(stage, floor, edit, registry, tiles[GroundLayer]);
        ConvertObject(stage, floor, edit, registry, tiles[ObjectLayer]);
        ConvertLink(stage, floor, edit, tiles[LinkLayer]);
        ConvertEnemies(edit, g_EnemyMapOrg[stage][floor]);
    }
}

}  // namespace

void WriteStageLogLine(const char* format, ...) {
    if (!g_StageLogOpen) return;
    char line[kLogLineSize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    StageLogText().append(line, std::min(static_cast<size_t>(length), sizeof line - 1));
    // The log is a Windows text file: CR LF whatever the host's line end.
    StageLogText().append("\r\n");
}

void OpenStageLog() {
    g_StageLogOpen = false;
    g_StageLogComplete = false;
    std::string().swap(StageLogText());
    if (!BuildStageLogPath(g_LogPath, sizeof g_LogPath)) return;
    g_StageLogOpen = true;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) local = std::tm{};
    WriteStageLogLine("Date\t%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    WriteStageLogLine("Time\t%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
}

bool ReopenStageLog() {
    if (g_StageLogOpen || !g_StageLogComplete) return false;
    g_StageLogOpen = true;
    return true;
}

void CloseStageLog() {
    if (!g_StageLogOpen) {
        g_StageLogComplete = false;
        return;
    }
    g_StageLogOpen = false;
    // Replaced whole, as the stage files are. The log's name is only ever the log: a link planted there
    // is replaced itself, never written through, and nothing standing there is opened, so a FIFO cannot
    // hold the editor.
    ReplaceRules rules;
    rules.followLinks = false;
    const std::string& text = StageLogText();
    const size_t length = text.size();
    std::string reason;
    g_StageLogComplete = ReplaceWholeFile(g_LogPath, reinterpret_cast<const unsigned char*>(text.data()),
                                          &length, 1, rules, reason);
}

void ConvertStages() {
    OpenStageLog();
    // What the last load could not read stays named in every log until it is written anew.
    LogDamagedFiles();
    static Registry registry;
    CollectTab(kGroundTab, registry.ground);
    CollectTab(kObjectTab, registry.object);
    for (int stage = 0; stage < kStageCount; ++stage) ConvertStage(stage, registry);
    WriteStageLogLine("出力終了");
    CloseStageLog();
}
