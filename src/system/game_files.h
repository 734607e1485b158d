// The game's own files, looked for in the working folder before any window opens.
#pragma once

#include <string>

// Empty when the working folder holds the game's files (as folders or as their archives); otherwise one
// line saying what is missing and how to start the game.
std::string MissingGameFilesMessage();
