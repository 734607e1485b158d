#include "system/game_files.h"

#include <unistd.h>

#include <climits>

#include "platform/file.h"
#include "platform/window.h"

namespace {

// One file of each of the game's folders; any of them shows that this is the game's folder. A folder
// that is only partly there is not refused: its missing pictures and sounds simply do not show.
constexpr const char* kMarkerFiles[] = {"image/Player.png", "sound/coin04.wav", "text/EndText.txt"};

bool CanRead(const char* path) {
    const int handle = OpenFileForReading(path);
    if (handle == 0) return false;
    ReleaseAnyHandle(handle);
    return true;
}

std::string WorkingFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
}

}  // namespace

std::string MissingGameFilesMessage() {
    // The files may come from the archives, which open only with their key.
    SetArchiveKey(MILTAFONE_ARCHIVE_KEY);
    for (const char* path : kMarkerFiles) {
        if (CanRead(path)) return "";
    }
    return "the game's files (image/, sound/, text/) are not in the working folder " + WorkingFolder() +
           "; start it from the game's data folder (in the repository: cd data && ../build/miltafone, or "
           "make play)";
}
