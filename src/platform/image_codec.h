// The per-format halves of DecodeImage.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

bool DecodePng(const std::vector<uint8_t>& bytes, Surface& out);
bool DecodeJpeg(const std::vector<uint8_t>& bytes, Surface& out);

// Decoders refuse pictures beyond these, so a corrupt header cannot ask for gigabytes.
constexpr unsigned kMaxDecodedSide = 16384;
constexpr unsigned long long kMaxDecodedPixels = 64ull * 1024 * 1024;
