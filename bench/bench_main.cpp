// The benchmarks' main: Google Benchmark's console output, then the side-by-side table of the runs
// named "peers/DRAW/LIBRARY" (our renderer against pixman and SDL2), when any ran.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "early_set_up.h"

namespace {

// Construct-on-first-use: set-ups added from other files' static initializers still find the
// vector built, whatever order the translation units are initialized in.
std::vector<std::function<void(const std::string&)>>& EarlySetUps() {
    static std::vector<std::function<void(const std::string&)>> setUps;
    return setUps;
}

// Passes every run to the console as usual and collects the times of the "peers/DRAW/LIBRARY" runs
// as they arrive; Finalize prints them as one table row per draw after the console output.
class PeersTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            // With repetitions, the median (reported after the repetitions) is the one kept.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Skips names outside "peers/" and aggregates other than the median (mean, stddev and
            // the rest).
            if (name.rfind("peers/", 0) != 0 || (run.run_type != Run::RT_Iteration && !median)) continue;
            // The search starts at 6, the length of "peers/": "peers/Tiles/pixman" gives draw
            // "Tiles" and library "pixman"; a name with no second slash is skipped.
            const size_t slash = name.find('/', 6);
            if (slash == std::string::npos) continue;
            const std::string draw = name.substr(6, slash - 6);
            const std::string library = name.substr(slash + 1);
            // The map sorts by name, so order_ keeps the draws in the order their first run was
            // reported.
            if (draws_.find(draw) == draws_.end()) order_.push_back(draw);
            Row& row = draws_[draw];
            // An errored run leaves no time, only its message, so its cell shows the message and
            // both ratios for the row show "-".
            if (run.error_occurred) {
                row.notes[library] = run.error_message;
            } else {
                // A label, such as the "differs" one, becomes a note, and any note keeps Ratio
                // from comparing that library.
                if (!run.report_label.empty()) row.notes[library] = run.report_label;
                // Converts to microseconds, e.g. 2.5 in kMillisecond gives 2.5 * 1e6 / 1e3 = 2500.
                // With repetitions the median comes after the iterations and overwrites their
                // value.
                row.microseconds[library] =
                    run.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // No peers run was reported, so no table is printed.
        if (order_.empty()) return;
        std::printf(
            "\n| draw | ours | pixman | SDL2 | ours / pixman | ours / SDL2 |\n|---|---|---|---|---|---|\n");
        for (const std::string& draw : order_) {
            Row& row = draws_[draw];
            // The column keys must match the suffixes RegisterPeerCase gives: "ours", "pixman" and
            // "sdl".
            std::printf("| %s | %s | %s | %s | %s | %s |\n", draw.c_str(), Cell(row, "ours").c_str(),
                        Cell(row, "pixman").c_str(), Cell(row, "sdl").c_str(), Ratio(row, "pixman").c_str(),
                        Ratio(row, "sdl").c_str());
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        std::map<std::string, double> microseconds;
        std::map<std::string, std::string> notes;
    };

    // The time with its note in brackets, the note alone when there is no time, or "-" when there
    // is neither.
    static std::string Cell(const Row& row, const std::string& library) {
        auto time = row.microseconds.find(library);
        char text[64];
        auto note = row.notes.find(library);
        if (time == row.microseconds.end()) return note != row.notes.end() ? note->second : "-";
        std::snprintf(text, sizeof(text), "%.1f us", time->second);
        return note != row.notes.end() ? text + (" (" + note->second + ")") : text;
    }

    // Our time over the peer's, e.g. 30.0 us / 20.0 us gives "1.50"; below 1 means ours took less
    // CPU time.
    static std::string Ratio(const Row& row, const std::string& library) {
        auto ours = row.microseconds.find("ours"), peer = row.microseconds.find(library);
        // Only pictures checked equal are compared.
        if (ours == row.microseconds.end() || peer == row.microseconds.end() || peer->second <= 0 ||
            row.notes.count(library) != 0) {
            return "-";
        }
        char text[32];
        std::snprintf(text, sizeof(text), "%.2f", ours->second / peer->second);
        return text;
    }

    std::vector<std::string> order_;
    std::map<std::string, Row> draws_;
};

}  // namespace

// Set-ups run in the order they were added, once each, in main after the arguments are parsed and
// before any benchmark.
void AddEarlySetUp(std::function<void(const std::string& filter)> setUp) {
    EarlySetUps().push_back(std::move(setUp));
}

// An empty filter or "all" selects everything. With "-peers", the regex "peers" matches
// "peers/Tiles/ours", and true != true gives false, so the name is left out.
bool FilterSelects(const std::string& filter, const std::string& name) {
    if (filter.empty() || filter == "all") return true;
    const bool negated = filter[0] == '-';
    try {
        return std::regex_search(name, std::regex(negated ? filter.substr(1) : filter)) != negated;
    } catch (const std::regex_error&) {
        return true;  // Google Benchmark reports the bad filter itself
    }
}

int main(int argc, char** argv) {
    // Initialize takes Google Benchmark's own flags out of argv; anything left over is reported
    // and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const auto& setUp : EarlySetUps()) setUp(benchmark::GetBenchmarkFilter());
    PeersTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
