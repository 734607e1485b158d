#include "platform/image_codec.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin());
}

bool IsJpeg(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

unsigned BigEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    unsigned v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | bytes[at + i];
    return v;
}

bool SaneSize(unsigned long long width, unsigned long long height) {
    return width >= 1 && height >= 1 && width <= kMaxDecodedSide && height <= kMaxDecodedSide &&
           width * height <= kMaxDecodedPixels;
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, Surface& out) {
    if (IsPng(bytes)) return DecodePng(bytes, out);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, out);
    return false;
}

bool ReadImageSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    unsigned w = 0, h = 0;
    if (IsPng(bytes)) {
        // The first chunk: length, "IHDR", width, height.
        if (bytes.size() < 24 || BigEndian(bytes, 12, 4) != 0x49484452u) return false;
        w = BigEndian(bytes, 16, 4);
        h = BigEndian(bytes, 20, 4);
    } else if (IsJpeg(bytes)) {
        // Markers after the start of image, each with a length, up to a start of frame.
        size_t at = 2;
        for (;;) {
            if (at + 4 > bytes.size() || bytes[at] != 0xFF) return false;
            uint8_t marker = bytes[at + 1];
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > bytes.size()) return false;
                h = BigEndian(bytes, at + 5, 2);
                w = BigEndian(bytes, at + 7, 2);
                break;
            }
            if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before any frame
            at += 2 + BigEndian(bytes, at + 2, 2);
        }
    } else {
        return false;
    }
    if (!SaneSize(w, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool WriteBytesToFile(const char* path, const std::vector<uint8_t>& bytes) {
    if (!path || !*path) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A full disk may only show when the buffers are flushed.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}
