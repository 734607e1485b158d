/*
 * Creates temporary directories, switches the working directory, and starts the game stepped one
 * pass at a time. Filesystem errors go into ignored error_codes, so a failed step leaves things as
 * they were instead of throwing. HeadlessGame changes directory before starting the game, because
 * workingDir_ is declared before system_. Every instance shares one static System_c.
 */
#include "support/headless_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/headless.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // TMPDIR is used when it is set and non-empty, else /tmp; mkdtemp replaces the six trailing
    // X's in place, so the pattern must end with them.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/miltafone-XXXXXX";
    // mkdtemp needs a writable NUL-terminated buffer, hence the copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // On failure path_ stays empty, and the destructor then removes nothing.
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::string TempDir::WriteFile(const std::string& relativePath, const std::string& bytes) const {
    fs::path full = fs::path(path_) / relativePath;
    std::error_code ignored;
    // Parent folders are made first so nested relative paths work; if fopen then fails, nothing is
    // written but the path is still returned.
    fs::create_directories(full.parent_path(), ignored);
    if (FILE* file = std::fopen(full.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return full.string();
}

std::string TempDir::MakeDir(const std::string& relativePath) const {
    fs::path full = fs::path(path_) / relativePath;
    std::error_code ignored;
    fs::create_directories(full, ignored);
    return full.string();
}

std::string RepoDataDir() {
    const char* source = std::getenv("MF_SOURCE_DIR");
    // With MF_SOURCE_DIR unset the result is ./data, so it depends on the working directory at the
    // time of the call.
    return (fs::path(source != nullptr ? source : ".") / "data").string();
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& dir) {
    std::error_code ignored;
    previous_ = fs::current_path(ignored).string();
    fs::current_path(dir, ignored);
}

ScopedWorkingDir::~ScopedWorkingDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

namespace {

// Static, as in GameMain, so the controller it holds stays reachable until the process ends.
System_c& TheTestSystem() {
    static System_c system;
    return system;
}

}  // namespace

// workingDir_ is initialised before system_, so the directory is already dataDir when StartGame
// runs.
HeadlessGame::HeadlessGame(const std::string& dataDir) : workingDir_(dataDir), system_(TheTestSystem()) {
    HeadlessReleaseAllKeys();
    StartGame(system_);
    system_.PresentFirstFrame();
}

HeadlessGame::~HeadlessGame() { FinishGame(); }

bool HeadlessGame::RunPass() { return system_.RunPass(); }

int HeadlessGame::RunPasses(int count) {
    int ran = 0;
    while (ran < count && RunPass()) ++ran;
    return ran;
}
