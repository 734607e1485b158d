/*
 * Loads the designed grids into the stage editor's globals, runs the editor's palette build,
 * import and conversion, and compares what it kept with what was designed. It also reads the
 * checker's log from the stage folder. ListChanges diffs the converted grids cell by cell, and
 * ListFindings parses the log, dropping the final trigger's expected complaint. Only when both
 * come out empty does WriteThroughEditor let the editor write its CSV files. The log is deleted
 * whatever the outcome.
 */
#include "editor_pass.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/editor_host.h"
#include "editor/palette.h"
#include "editor/stage_checker.h"
#include "editor/stage_importer.h"
#include "editor/stage_io.h"

namespace {

// Caps the text of each listing call separately, while the counts keep rising past it. Three calls
// can therefore print up to 1200 lines, and the totals in the message stay exact.
constexpr int kReportedCells = 400;
// The last stage's final trigger has no palette entry, so the checker always reports it; the ending
// needs it all the same.
constexpr int kFinalTriggerCode = 151;
// Compared with a finding only after FromShiftJis, so it must match the checker's text byte for
// byte in UTF-8.
const char* const kUnknownObject = "登録されていないオブジェクトが使われています。";

// Indexed by layer number to name the layer in each change line.
const char* const kStageLayerNames[kLayerCount] = {"pass", "ground", "object", "link"};
const char* const kEnemyLayerNames[kLayerCount] = {"route", "speed", "wait", "enemy link"};

// Every cell the editor changed, as "stage S floor F layer (x, y): designed A, editor B".
int ListChanges(const StageGrid& designed, const StageGrid& converted,
                const char* const (&names)[kLayerCount], std::string& out) {
    int changes = 0;
    for (int s = 0; s < kStageCount; ++s)
        for (int f = 0; f < kFloorCount; ++f)
            for (int l = 0; l < kLayerCount; ++l)
                for (int x = 0; x < kFieldSize; ++x)
                    for (int y = 0; y < kFieldSize; ++y) {
                        const int was = designed[s][f][l][x][y];
                        const int now = converted[s][f][l][x][y];
                        if (was == now) continue;
                        // The count is raised before the cap test, so a skipped cell still counts
                        // towards the total.
                        if (++changes > kReportedCells) continue;
                        char line[160];
                        std::snprintf(line, sizeof line,
                                      "\n  stage %d floor %d %s (%d, %d): designed %d, editor %d", s, f,
                                      names[l], x, y, was, now);
                        out += line;
                    }
    return changes;
}

// A finding's text for the terminal; the log is Shift-JIS.
std::string FromShiftJis(const std::string& sjis) {
    // CP932 is used as the Shift-JIS variant. If the converter cannot be opened, the raw bytes
    // come back and will not match kUnknownObject.
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return sjis;
    std::string in = sjis;
    // A CP932 character is one or two bytes and becomes at most three UTF-8 bytes, so three times
    // the input length plus a margin always fits.
    std::string out(in.size() * 3 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // On a conversion error the unconverted text is returned, so such a finding is still reported
    // rather than silently skipped.
    if (result == static_cast<size_t>(-1)) return sjis;
    out.resize(out.size() - dstLeft);
    return out;
}

// Coordinates come from the parsed log, so they are bounds-checked before indexing the grid. The
// grid read is the editor's after conversion.
bool IsFinalTrigger(int stage, int floor, int x, int y) {
    const bool inside =
        stage >= 0 && stage < kStageCount && floor >= 0 && floor < kFloorCount && IsInField(x, y);
    return inside && g_StageMapOrg[stage][floor][ObjectLayer][x][y] == kFinalTriggerCode;
}

// The finding lines of the log, "\tS..:F..:X..:Y..\t" and the finding's text, but for the final trigger.
int ListFindings(const std::string& logPath, std::string& out) {
    // A log that cannot be opened reads as empty text, giving zero findings.
    std::ifstream in(logPath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int findings = 0;
    size_t start = 0;
    // Lines end in CRLF; a last line without one is not examined.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        int stage, floor, x, y;
        // Lines that do not start with the tab and the S, F, X, Y location are not findings and
        // are skipped.
        if (std::sscanf(line.c_str(), "\tS%d:F%d:X%d:Y%d", &stage, &floor, &x, &y) != 4) continue;
        // The search starts at 1 to step past the leading tab; the finding text follows the second
        // tab.
        const size_t tab = line.find('\t', 1);
        const std::string finding = FromShiftJis(tab == std::string::npos ? "" : line.substr(tab + 1));
        if (finding == kUnknownObject && IsFinalTrigger(stage, floor, x, y)) continue;
        if (++findings > kReportedCells) continue;
        char where[96];
        std::snprintf(where, sizeof where, "\n  stage %d floor %d (%d, %d): ", stage, floor, x, y);
        out += where + finding;
    }
    return findings;
}

}  // namespace

bool WriteThroughEditor(const StageGrid& stages, const StageGrid& enemies, const std::string& folder,
                        std::string& error) {
    if (folder.size() > static_cast<size_t>(kStageFolderMaxLength)) {
        error = "stage folder path too long for the editor: " + folder;
        return false;
    }
    std::memset(g_StageFolder, 0, sizeof g_StageFolder);
    std::memcpy(g_StageFolder, folder.data(), folder.size());
    std::memcpy(g_StageMapOrg, stages, sizeof(StageGrid));
    std::memcpy(g_EnemyMapOrg, enemies, sizeof(StageGrid));

    // A fresh editor run: its palette, no bottom row of an earlier conversion.
    BuildPalette();
    // Clears the top-row state a previous conversion in this process may have left.
    for (int& open : g_TopRowPattern) open = 0;
    ImportStages();
    ConvertStages();

    std::string changes;
    const int changed = ListChanges(stages, g_StageMapOrg, kStageLayerNames, changes) +
                        ListChanges(enemies, g_EnemyMapOrg, kEnemyLayerNames, changes);
    std::string findings;
    const std::string logPath = (std::filesystem::path(folder) / "stage_log.txt").string();
    const int found = ListFindings(logPath, findings);
    std::error_code ignored;
    // Removed before either return, so a failed run leaves no log behind.
    std::filesystem::remove(logPath, ignored);
    if (changed > 0 || found > 0) {
        error = std::to_string(changed) + " cells the editor does not keep, " + std::to_string(found) +
                " checker findings:" + changes + findings;
        return false;
    }
    // WriteStageCsv reports how many files it failed to write; zero means all were written.
    const int unwritten = WriteStageCsv();
    std::filesystem::remove(logPath, ignored);
    if (unwritten > 0) {
        error = std::to_string(unwritten) + " stage files could not be written in " + folder;
        return false;
    }
    return true;
}
