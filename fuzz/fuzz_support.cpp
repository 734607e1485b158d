#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "system/system.h"

namespace fs = std::filesystem;

const std::string& EnterFuzzDataDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/miltafone-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) FuzzFault("no temporary directory");
        const fs::path root = pattern;
        const fs::path data = MF_FUZZ_DATA_DIR;
        fs::create_symlink(data / "image", root / "image");
        fs::create_symlink(data / "sound", root / "sound");
        // A real copy: targets write their own text files beside the shipped ones.
        fs::copy(data / "text", root / "text", fs::copy_options::recursive);
        fs::create_directories(root / "Stage");
        if (chdir(pattern) != 0) FuzzFault("cannot enter the temporary directory");
        // The directory goes with the process, however it ends.
        static const std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code error;
            fs::remove_all(removeAtExit, error);
        });
        return std::string(pattern);
    }();
    return dir;
}

void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path file = path;
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RemoveFuzzFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
}

System_c& StartFuzzGame() {
    static System_c system;
    static const bool started = [] {
        EnterFuzzDataDir();
        StartGame(system);
        bool running = system.PresentFirstFrame();
        while (running && g_SysState != 2) running = system.RunPass();
        if (!running) FuzzFault("the game did not start");
        return true;
    }();
    (void)started;
    return system;
}

std::vector<std::string> SplitAtZeros(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < count && start <= size) {
        size_t end = start;
        while (end < size && data[end] != 0) ++end;
        parts.emplace_back(reinterpret_cast<const char*>(data) + start, end - start);
        if (end == size) break;
        start = end + 1;
    }
    return parts;
}

void FuzzFault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}
