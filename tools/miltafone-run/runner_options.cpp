/*
 * Parses the runner's command line into RunnerOptions through a table of rules, each holding an
 * option's name, whether it takes a value and a function that checks and stores it.
 * ParseRunnerOptions walks argv, finds the rule by exact name, takes the value from after '=' or
 * from the next argument, and calls the rule. Once every argument is taken, it checks the options
 * that depend on one another. ParseIntInRange reads every numeric option.
 */
#include "runner_options.h"

#include <cerrno>
#include <cstdlib>

#include "play_run.h"

// Printed for --help and by main after a usage error; keep it in step with kOptionRules.
const char* const kRunnerUsage =
    "usage: miltafone-run --data DIR --frames N [--keys FILE] [--shot N:FILE.png]... [--state]\n"
    "                    [--trace FILE] [--run AREA:LINE] [--editor FOLDER]\n"
    "       miltafone-run --data DIR --soak SECONDS [--seed N]\n"
    "  --data DIR          working directory of the game (images, sounds, texts, Stage)\n"
    "  --frames N          main-loop passes to run after start-up\n"
    "  --keys FILE         lines 'FROM-TO KEY[+KEY...]': keys held in passes FROM..TO (from 1);\n"
    "                      'FROM-TO MOUSE X Y [LEFT] [RIGHT]': the pointer at picture (X, Y), buttons\n"
    "                      held; 'FROM-TO CLICK X Y [LEFT] [RIGHT]': pressed and released before each pass\n"
    "  --shot N:FILE.png   write the picture presented at the end of pass N\n"
    "  --state             print name=value lines of the game state after the last pass\n"
    "  --trace FILE        write a line describing the game after every pass, to compare two runs\n"
    "  --run AREA:LINE     after loading, start a run: line 0 the area run, line k stage k (challenge)\n"
    "  --editor FOLDER     after start-up, the stage editor on the stage folder FOLDER\n"
    "  --soak SECONDS      random play of the whole game on a copy of DIR, checked after every pass\n"
    "  --seed N            the soak's random seed (1)\n"
    "  --help              print this usage\n";

namespace {

constexpr int kMaxFrames = 100000000;

bool ParseShot(const std::string& text, RunnerOptions& options, std::string& error) {
    size_t colon = text.find(':');
    ScreenshotRequest shot;
    // The pass is read up to the first colon, so the path may hold colons: "3:out:a.png" is pass 3
    // with path "out:a.png". Pass 0 or an empty path is refused.
    if (colon == std::string::npos || !ParseIntInRange(text.substr(0, colon), 1, kMaxFrames, shot.pass) ||
        colon + 1 == text.size()) {
        error = "--shot wants N:FILE with N a pass number from 1, got '" + text + "'";
        return false;
    }
    shot.path = text.substr(colon + 1);
    options.shots.push_back(shot);
    return true;
}

struct OptionRule {
    const char* name;
    bool takesValue;
    // Stores the value; false with a message in error.
    bool (*apply)(const std::string& value, RunnerOptions& options, std::string& error);
};

// The lambdas capture nothing, so they convert to the plain pointer apply holds. String options
// store even an empty value but report it as an error.
const OptionRule kOptionRules[] = {
    {"--data", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         options.dataDir = value;
         if (value.empty()) error = "--data wants a directory";
         return !value.empty();
     }},
    {"--frames", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         // With 0 the main loop runs no pass after start-up.
         if (ParseIntInRange(value, 0, kMaxFrames, options.frames)) return true;
         error = "--frames wants a number of passes from 0, got '" + value + "'";
         return false;
     }},
    {"--keys", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         options.keysFile = value;
         if (value.empty()) error = "--keys wants a file";
         return !value.empty();
     }},
    {"--shot", true, ParseShot},
    {"--trace", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         options.traceFile = value;
         if (value.empty()) error = "--trace wants a file";
         return !value.empty();
     }},
    {"--editor", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         options.editorFolder = value;
         if (value.empty()) error = "--editor wants a stage folder";
         return !value.empty();
     }},
    {"--run", true, ParseRunOption},
    {"--soak", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         if (ParseIntInRange(value, 1, kMaxFrames, options.soakSeconds)) return true;
         error = "--soak wants a number of seconds from 1, got '" + value + "'";
         return false;
     }},
    {"--seed", true,
     [](const std::string& value, RunnerOptions& options, std::string& error) {
         if (ParseIntInRange(value, 0, kMaxFrames, options.soakSeed)) return true;
         error = "--seed wants a number from 0, got '" + value + "'";
         return false;
     }},
    {"--state", false,
     [](const std::string&, RunnerOptions& options, std::string&) {
         options.printState = true;
         return true;
     }},
    {"--help", false,
     [](const std::string&, RunnerOptions& options, std::string&) {
         options.help = true;
         return true;
     }},
};

// Exact, case-sensitive match, so a prefix such as --fr is unknown.
const OptionRule* FindRule(const std::string& name) {
    for (const OptionRule& rule : kOptionRules) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

}  // namespace

bool ParseIntInRange(const std::string& text, int min, int max, int& value) {
    // Only digits pass, so a sign, spaces or "1e3" fail, and "007" reads as 7. At most 12 digits
    // keeps strtoll from overflowing.
    if (text.empty() || text.size() > 12) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed < min || parsed > max) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // "--name=value" is accepted beside "--name value".
        size_t equals = arg.find('=');
        // Split at the first '=', only for arguments starting with "--": "--keys=a=b" gives value
        // "a=b", and "--data=" gives an empty value the rule refuses.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
            inlineValue = true;
        }
        const OptionRule* rule = FindRule(arg);
        if (rule == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        // The next argument is taken whatever it is: "--keys --state" makes "--state" the keys
        // file.
        if (rule->takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " wants a value";
                return false;
            }
            value = argv[++i];
        } else if (!rule->takesValue && inlineValue) {
            error = arg + " takes no value";
            return false;
        }
        // An option given twice keeps its last value, except --shot, which appends a request each
        // time.
        if (!rule->apply(value, options, error)) return false;
    }
    // Help needs nothing else, and a soak needs only --data, so frames and shots are checked only
    // for a plain run.
    if (options.help) return true;
    if (options.dataDir.empty()) {
        error = "--data DIR is required";
        return false;
    }
    if (options.soakSeconds > 0) return true;
    // frames starts at -1, so a value below 0 means --frames was never given.
    if (options.frames < 0) {
        error = "--frames N is required";
        return false;
    }
    for (const ScreenshotRequest& shot : options.shots) {
        // A shot at the last pass is allowed: with --frames 10, --shot 10:a.png passes and --shot
        // 11:a.png fails.
        if (shot.pass > options.frames) {
            error = "--shot " + std::to_string(shot.pass) + " lies after the last pass " +
                    std::to_string(options.frames);
            return false;
        }
    }
    return true;
}
