/*
 * Places every file under one root and counts failures. SetOutputRoot sets the root before any
 * save; each save builds the path, creates its folders, encodes, then writes. Any failure prints a
 * line and increments a shared counter that main reads at exit, so one failed file does not stop
 * the rest.
 */
#include "output.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

std::string g_root = ".";
int g_failures = 0;

void MakeParents(const std::string& path) {
    // Starts at 1 so a leading '/' makes no empty name; mkdir results are ignored, existing
    // folders are fine and a folder that could not be made shows up as a failed write.
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

bool Fail(const std::string& relative) {
    std::fprintf(stderr, "miltafone-assets: cannot write %s\n", relative.c_str());
    ++g_failures;
    return false;
}

}  // namespace

void SetOutputRoot(const std::string& root) { g_root = root; }

std::string OutputPath(const std::string& relative) {
    std::string path = g_root + "/" + relative;
    MakeParents(path);
    return path;
}

bool SaveBytes(const std::vector<uint8_t>& bytes, const std::string& relative) {
    if (!WriteBytesToFile(OutputPath(relative).c_str(), bytes)) return Fail(relative);
    return true;
}

bool SavePng(const Canvas& canvas, const std::string& relative) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(canvas.surface(), bytes)) return Fail(relative);
    return SaveBytes(bytes, relative);
}

bool SaveJpeg(const Canvas& canvas, int quality, const std::string& relative) {
    Surface opaque(canvas.width(), canvas.height(), false);
    for (size_t i = 0; i < opaque.pixels.size(); ++i) {
        Color c = Color::FromPacked(canvas.surface().pixels[i]);
        // The colour is scaled by its alpha, which is the same as laying it over black: white at
        // alpha 128 becomes an opaque mid-grey.
        opaque.pixels[i] = c.Scaled(c.a / 255.0).WithAlpha(255).Packed();
    }
    std::vector<uint8_t> bytes;
    if (!EncodeJpeg(opaque, quality, bytes)) return Fail(relative);
    return SaveBytes(bytes, relative);
}

bool ReportFailure(const std::string& relative, const char* why) {
    std::fprintf(stderr, "miltafone-assets: %s: %s\n", relative.c_str(), why);
    ++g_failures;
    return false;
}

int OutputFailures() { return g_failures; }
