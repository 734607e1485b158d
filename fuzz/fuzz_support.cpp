/*
 * Helpers shared by the fuzz targets. `EnterFuzzDataDir` makes one temporary directory per
 * process: links to the pictures and sounds, a copied text folder and an empty Stage folder. It
 * enters that directory, so every later relative path resolves inside it.
 * `KeepArgumentPathsAbsolute` must run before that change of directory, while relative arguments
 * still mean what the caller meant. `StartFuzzGame` enters the directory before starting the game,
 * and both run their set-up only once. The remaining helpers write and remove files, cut inputs at
 * zero bytes, warm glyph caches, switch drawing to an off-screen target, and fail an input through
 * a trap.
 */
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/cp932.h"
#include "platform/draw.h"
#include "platform/file_access.h"
#include "platform/font_table.h"
#include "platform/handles.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "system/system.h"

namespace fs = std::filesystem;

namespace {

// A new directory below the first of the parents that takes one.
std::string MakeTemporaryDir() {
    // In memory where there is room: some targets write and remove hundreds of files an input.
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        // `mkdtemp` replaces the XXXXXX in the string in place; on failure the next parent is
        // tried.
        std::string pattern = std::string(parent) + "/miltafone-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) return pattern;
    }
    FuzzFault("no temporary directory");
}

}  // namespace

const std::string& EnterFuzzDataDir() {
    // A function-local static, so the directory is made and entered once. Later calls just return
    // its path.
    static const std::string dir = [] {
        const std::string made = MakeTemporaryDir();
        const fs::path root = made;
        const fs::path data = MF_FUZZ_DATA_DIR;
        // Pictures and sounds are linked rather than copied, since targets only read them.
        fs::create_symlink(data / "image", root / "image");
        fs::create_symlink(data / "sound", root / "sound");
        // A real copy: targets write their own text files beside the shipped ones.
        fs::copy(data / "text", root / "text", fs::copy_options::recursive);
        fs::create_directories(root / "Stage");
        if (chdir(made.c_str()) != 0) FuzzFault("cannot enter the temporary directory");
        // The directory goes with the process, however it ends.
        static const std::string removeAtExit = made;
        std::atexit([] {
            std::error_code error;
            fs::remove_all(removeAtExit, error);
        });
        return made;
    }();
    return dir;
}

void KeepArgumentPathsAbsolute(int* argc, char*** argv) {
    // Both vectors are static because the new `argv` points into them after this call returns.
    static std::vector<std::string> kept;
    static std::vector<char*> arguments;
    kept.assign(*argv, *argv + *argc);
    for (size_t i = 1; i < kept.size(); ++i) {
        std::string& argument = kept[i];
        size_t start = 0;
        if (argument.empty()) continue;
        if (argument[0] == '-') {
            static const char* const kPathFlags[] = {
                "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs="};
            for (const char* flag : kPathFlags) {
                // `rfind` at position 0 is a prefix test. `-dict=words.txt` keeps `-dict=` and
                // gets the current directory joined before `words.txt`.
                if (argument.rfind(flag, 0) == 0) start = std::strlen(flag);
            }
            // Any other flag is left alone.
            if (start == 0) continue;
        }
        const std::string path = argument.substr(start);
        if (path.empty() || path[0] == '/') continue;
        argument.replace(start, std::string::npos, (fs::current_path() / path).string());
    }
    arguments.clear();
    for (std::string& argument : kept) arguments.push_back(argument.data());
    // `argv` stays null-terminated, as `main`'s is.
    arguments.push_back(nullptr);
    *argv = arguments.data();
}

void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path file = path;
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RemoveFuzzFile(const std::string& path) {
    std::error_code error;
    // The `error_code` overload means a missing file is no error.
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

void WarmGlyphCaches() {
    // Every character a text can decode to: single bytes, and every lead byte with every trail byte.
    std::vector<char32_t> characters;
    // Indexed by code point over the whole Unicode range, so each character is listed once.
    std::vector<bool> seen(0x110000);
    for (int lead = 1; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const char text[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            size_t pos = 0;
            // Each two-byte string is decoded until a zero character. A single-byte lead thus also
            // yields its trail byte decoded alone.
            while (const char32_t c = DecodeCp932Char(text, &pos)) {
                if (c < seen.size() && !seen[c]) {
                    seen[c] = true;
                    characters.push_back(c);
                }
            }
        }
    }
    for (int index = 0; index < FontSlotCount(); ++index) {
        Font* font = LookupFont(MakeHandle(HandleKind::kFont, index));
        if (font == nullptr) continue;
        // Only the side effect is wanted: `GlyphFor` fills the font's cache.
        for (const char32_t c : characters) font->GlyphFor(c);
    }
}

void DrawToScreen(bool shown) {
    // Everything drawn to a one-pixel picture is clipped before any pixel is touched.
    static const int nowhere = CreateDrawableImage(1, 1, 0);
    SelectDrawTarget(shown ? kBackBuffer : nowhere);
}

void EndFuzzInput() {
    HeadlessClearSoundEvents();
    ForgetDiskListings();
}

// For "ab\0\0c" the result is "ab", "", "c"; for "ab\0" it is "ab", "". Once `count` parts are
// taken, the rest is dropped: with count 2, "a\0b\0c" gives "a", "b".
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
    // The trap ends the process even without a sanitizer, so the fuzzer always records the input
    // as a crash.
    __builtin_trap();
}
