#include "platform/image_codec.h"

#include <algorithm>
#include <cstdio>

bool DecodeImage(const std::vector<uint8_t>& bytes, Surface& out) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
        return DecodePng(bytes, out);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return DecodeJpeg(bytes, out);
    }
    return false;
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
