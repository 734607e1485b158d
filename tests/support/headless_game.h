// Test helpers: temporary data directories and the game's real start-up on the headless backend,
// stepped one main-loop pass at a time.
#pragma once

#include <string>

#include "system/system.h"

// Passes the loading screen takes, one stage slot each.
constexpr int kLoadingPasses = 64;

// A fresh empty directory under the temp folder, removed with its contents at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes bytes to a file below the directory, making its folders; returns the file's full path.
    std::string WriteFile(const std::string& relativePath, const std::string& bytes) const;
    // Makes a folder below the directory; returns its full path.
    std::string MakeDir(const std::string& relativePath) const;

private:
    std::string path_;
};

// The repository's data directory ($MF_SOURCE_DIR/data, else data/ under the working directory).
std::string RepoDataDir();

// Changes the working directory for its lifetime.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::string& dir);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::string previous_;
};

// The game as GameMain runs it, with dataDir as working directory. At most one per test process: the
// game's state is global and lives for the whole process.
class HeadlessGame {
public:
    // Start-up (archive key, InitSystem, the game controller) and the presentation before the first pass.
    explicit HeadlessGame(const std::string& dataDir);
    // Ends the run as GameMain does and restores the working directory.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One main-loop pass; false once the loop would have ended.
    bool RunPass();
    // Up to count passes; returns how many ran before the loop ended.
    int RunPasses(int count);
    // The loading passes and the first game pass, so the title has had its first frame.
    int RunThroughLoading() { return RunPasses(kLoadingPasses + 1); }

    System_c& system() { return system_; }

private:
    ScopedWorkingDir workingDir_;
    System_c& system_;
};
