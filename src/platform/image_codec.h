// The per-format halves of DecodeImage.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file_access.h"
#include "platform/surface.h"

// A picture's size as its decoder's own header read gives it.
struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// A decode held to the size its picture was counted at: a picture whose header gives another frame is
// refused before any pixel is decoded. frame is the size the decoder's header read gave (0 x 0 when it
// read none), so the caller can tell a changed picture from a damaged one.
struct FrameCheck {
    ImageSize counted;
    ImageSize frame;
};

// Each decoder reads no more of its input than the picture needs: nothing after its end.
bool DecodePng(ByteReader& input, Surface& out, FrameCheck* check = nullptr);
bool DecodeJpeg(ByteReader& input, Surface& out, FrameCheck* check = nullptr);
bool DecodePng(const std::vector<uint8_t>& bytes, Surface& out);
bool DecodeJpeg(const std::vector<uint8_t>& bytes, Surface& out);
bool DecodeImage(ByteReader& input, Surface& out, FrameCheck* check = nullptr);
// The frame the decoder itself would decode, from its own header read (libpng up to the image data,
// libjpeg up to the first scan), no pixel decoded; false when it reads no header or the frame is beyond
// the decoders' limits.
bool ReadPngSize(ByteReader& input, ImageSize& size);
bool ReadJpegSize(ByteReader& input, ImageSize& size);
bool ReadImageSize(ByteReader& input, ImageSize& size);

// Decoders refuse pictures beyond these, so a corrupt header cannot ask for gigabytes.
constexpr unsigned kMaxDecodedSide = 16384;
constexpr unsigned long long kMaxDecodedPixels = 64ull * 1024 * 1024;
inline bool DecodableSize(unsigned long long width, unsigned long long height) {
    return width >= 1 && height >= 1 && width <= kMaxDecodedSide && height <= kMaxDecodedSide &&
           width * height <= kMaxDecodedPixels;
}
// A progressive JPEG is decoded scan by scan over the whole picture; real ones have about ten scans, and
// a file of thousands of tiny scans would keep the decoder busy for minutes. The scans a picture may have
// are bounded, and so are its scans times its pixels: four passes over the largest picture.
constexpr int kMaxJpegScans = 64;
constexpr long long kMaxJpegScanPixels = 4 * static_cast<long long>(kMaxDecodedPixels);
// The JPEG decoder's own working memory (a progressive picture's coefficients, two bytes for each of a
// component's samples): beyond it the picture is refused.
constexpr long kMaxJpegWorkBytes = 96L << 20;
