// The per-format halves of DecodeImage.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

bool DecodePng(const std::vector<uint8_t>& bytes, Surface& out);
// The picture's size from its header alone (PNG IHDR, JPEG start of frame); false when there is none or
// it is beyond the decoders' limits.
bool ReadImageSize(const std::vector<uint8_t>& bytes, int& width, int& height);
bool DecodeJpeg(const std::vector<uint8_t>& bytes, Surface& out);

// Decoders refuse pictures beyond these, so a corrupt header cannot ask for gigabytes.
constexpr unsigned kMaxDecodedSide = 16384;
constexpr unsigned long long kMaxDecodedPixels = 64ull * 1024 * 1024;
