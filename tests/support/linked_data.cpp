/*
 * Symlinks four data folders into a fresh temporary folder, ignoring any failures.
 */
#include "support/linked_data.h"

#include <filesystem>

LinkedDataDir::LinkedDataDir() {
    namespace fs = std::filesystem;
    for (const char* part : {"Stage", "image", "sound", "text"}) {
        std::error_code ignored;
        // The target is absolute because a relative link target resolves from the link's own
        // folder.
        fs::create_directory_symlink(fs::absolute(fs::path(RepoDataDir()) / part),
                                     fs::path(dir_.path()) / part, ignored);
    }
}
