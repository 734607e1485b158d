// Shared by the fuzz targets: a private working directory laid out like the game's data directory, and
// the game's real start-up on the headless backend, done once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class System_c;

// Turns the relative paths among libFuzzer's arguments (corpus folders, inputs, the artifact prefix, the
// dictionary) into absolute ones: called from LLVMFuzzerInitialize before the target enters its own
// working directory.
void KeepArgumentPathsAbsolute(int* argc, char*** argv);
// Makes (once) a temporary directory with the shipped pictures and sounds linked in and a copy of the
// texts, and enters it. Every fuzz input's files are written below it.
const std::string& EnterFuzzDataDir();
// Writes bytes to a file below the working directory, making its folders.
void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
void RemoveFuzzFile(const std::string& path);
// EnterFuzzDataDir, then the game's start-up and loading passes, once; the game is left at its title.
System_c& StartFuzzGame();
// Renders, once, every character any text can ask of every font the game has opened, so that drawing an
// input's text leaves the glyph caches as they were.
void WarmGlyphCaches();
// Whether the following draws reach the screen (the start) or only run their clipping, drawing nothing:
// for inputs whose every frame is worked through but only some are worth the pixels.
void DrawToScreen(bool shown);
// Gives back what an input left in the kit's caches (the sound event log, folder listings), so that an
// input ends holding no more memory than it began with and only a true leak sends the fuzzer after it.
void EndFuzzInput();
// The input cut at its zero bytes into at most count parts; missing parts are absent from the result.
std::vector<std::string> SplitAtZeros(const uint8_t* data, size_t size, size_t count);
// Fails the input: the fuzzer reports it as a crash.
[[noreturn]] void FuzzFault(const char* what);
