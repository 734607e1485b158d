/*
 * Parses the command line into LaunchOptions and checks a stage folder for the editor.
 * ParseLaunchOptions walks argv once, then passes any named folder to CheckStageFolder unless
 * --help was seen. Both functions report failure through the error string.
 */
#include "system/launch_options.h"

#include <dirent.h>

#include "editor/editor_host.h"

const char* const kLaunchUsage =
    "usage: miltafone                    play the game (working directory: the game's data folder)\n"
    "       miltafone --editor [FOLDER]  edit the stages of FOLDER (a \"Stage\" folder), or of a folder\n"
    "                                    dropped on the window\n"
    "       miltafone --help             print this usage\n";

bool CheckStageFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no stage folder given";
        return false;
    }
    // Longer paths do not fit the editor's path buffers, and a shortened one would name another folder.
    if (folder.size() > static_cast<size_t>(kStageFolderMaxLength)) {
        error =
            "stage folder path longer than " + std::to_string(kStageFolderMaxLength) + " bytes: " + folder;
        return false;
    }
    // Opening the directory and closing it at once shows that it exists and can be read; nothing
    // is read from it.
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        error = "not a readable folder: " + folder;
        return false;
    }
    closedir(dir);
    return true;
}

bool ParseLaunchOptions(int argc, char** argv, LaunchOptions& options, std::string& error) {
    options = LaunchOptions{};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--editor" && !options.editor) {
            options.editor = true;
            // The next argument becomes the folder unless it starts with "--", so "--editor
            // --help" leaves the folder empty and sets help. A second "--editor" fails the
            // !options.editor test and is reported as an unknown option.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) options.stageFolder = argv[++i];
            continue;
        }
        error = arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
        return false;
    }
    // The usage is printed whatever else the line asks for.
    if (options.help) return true;
    if (options.editor && !options.stageFolder.empty()) return CheckStageFolder(options.stageFolder, error);
    return true;
}
