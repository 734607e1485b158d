// The per-format halves of DecodeImage.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file_access.h"
#include "platform/surface.h"

// Each decoder reads no more of its input than the picture needs: nothing after its end.
bool DecodePng(ByteReader& input, Surface& out);
bool DecodeJpeg(ByteReader& input, Surface& out);
bool DecodePng(const std::vector<uint8_t>& bytes, Surface& out);
bool DecodeJpeg(const std::vector<uint8_t>& bytes, Surface& out);
bool DecodeImage(ByteReader& input, Surface& out);
// The picture's size from its header alone (PNG IHDR, JPEG start of frame), reading no further; false
// when there is none or it is beyond the decoders' limits.
bool ReadImageSize(ByteReader& input, int& width, int& height);

// Decoders refuse pictures beyond these, so a corrupt header cannot ask for gigabytes.
constexpr unsigned kMaxDecodedSide = 16384;
constexpr unsigned long long kMaxDecodedPixels = 64ull * 1024 * 1024;
// A progressive JPEG is decoded scan by scan over the whole picture; real ones have about ten scans, and
// a file of thousands of tiny scans would keep the decoder busy for minutes. The scans a picture may have
// are bounded, and so are its scans times its pixels: four passes over the largest picture.
constexpr int kMaxJpegScans = 64;
constexpr long long kMaxJpegScanPixels = 4 * static_cast<long long>(kMaxDecodedPixels);
// The JPEG decoder's own working memory (a progressive picture's coefficients, two bytes for each of a
// component's samples): beyond it the picture is refused.
constexpr long kMaxJpegWorkBytes = 96L << 20;
