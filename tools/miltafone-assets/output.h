// Writing the generated pictures and sounds below the output folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

void SetOutputRoot(const std::string& root);
// root + "/" + relative; the folders on the way are created.
std::string OutputPath(const std::string& relative);
// False (with a message on stderr) when the file could not be written.
bool SavePng(const Canvas& canvas, const std::string& relative);
// Without alpha, opaque over black.
bool SaveJpeg(const Canvas& canvas, int quality, const std::string& relative);
bool SaveBytes(const std::vector<uint8_t>& bytes, const std::string& relative);
// Counts a file that could not be made, with a message on stderr; returns false.
bool ReportFailure(const std::string& relative, const char* why);
// How many files failed; main returns non-zero when any did.
int OutputFailures();
