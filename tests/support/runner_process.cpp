/*
 * Finds programs built beside the tests and runs them through the shell. RunInFolder captures a
 * command's exit status and its output through files in the folder. RunnerState runs the runner
 * with --state and parses its name=value output lines into a map.
 */
#include "support/runner_process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

std::string BuiltProgramPath(const std::string& name) {
    const char* build = std::getenv("MF_BUILD_DIR");
    std::error_code ignored;
    // MF_BUILD_DIR is used when it is set and non-empty, else the directory of this test
    // executable. If /proc/self/exe cannot be read, the path is empty and the bare name is
    // returned.
    const std::filesystem::path dir =
        build != nullptr && *build != '\0'
            ? std::filesystem::path(build)
            : std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    return (dir / name).string();
}

std::string RunnerPath() { return BuiltProgramPath("miltafone-run"); }

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramRun RunInFolder(const std::string& folder, const std::string& commandLine) {
    const std::string command =
        "cd '" + folder + "' && " + commandLine + " >'" + folder + "/out.txt' 2>'" + folder + "/err.txt'";
    const int raw = std::system(command.c_str());
    ProgramRun result;
    // -1 when the shell did not exit normally, for example when it was killed by a signal.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadText(folder + "/out.txt");
    result.err = ReadText(folder + "/err.txt");
    return result;
}

std::map<std::string, std::string> RunnerState(const std::string& args) {
    std::map<std::string, std::string> state;
    const std::string command = "'" + RunnerPath() + "' " + args + " --state 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return state;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const std::string text(line);
        const size_t equals = text.find('=');
        if (equals == std::string::npos) continue;
        // Lines without '=' are skipped, and the value runs to the first CR or LF or to the end. A
        // repeated name keeps its last value.
        state[text.substr(0, equals)] = text.substr(equals + 1, text.find_first_of("\r\n") - equals - 1);
    }
    pclose(pipe);
    return state;
}
