#include "platform/image_codec.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kHeadBytes = 8;

// The first bytes of an input, read ahead to tell its format, and then the input again from its start.
class HeadReader : public ByteReader {
public:
    explicit HeadReader(ByteReader& input) : input_(input) { size_ = input.Read(head_, kHeadBytes); }
    size_t Read(void* out, size_t count) override {
        uint8_t* to = static_cast<uint8_t*>(out);
        const size_t fromHead = std::min(count, size_ - at_);
        std::copy(head_ + at_, head_ + at_ + fromHead, to);
        at_ += fromHead;
        return fromHead == count ? count : fromHead + input_.Read(to + fromHead, count - fromHead);
    }
    bool IsPng() const {
        static const uint8_t kPngSignature[kHeadBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        return size_ == kHeadBytes && std::equal(kPngSignature, kPngSignature + kHeadBytes, head_);
    }
    bool IsJpeg() const { return size_ >= 3 && head_[0] == 0xFF && head_[1] == 0xD8 && head_[2] == 0xFF; }

private:
    ByteReader& input_;
    uint8_t head_[kHeadBytes] = {};
    size_t size_ = 0;
    size_t at_ = 0;
};

unsigned BigEndian(const uint8_t* bytes, int count) {
    unsigned v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | bytes[i];
    return v;
}

bool ReadExactly(ByteReader& input, uint8_t* out, size_t count) { return input.Read(out, count) == count; }

// Passes over count bytes of the input.
bool Skip(ByteReader& input, size_t count) {
    uint8_t scratch[4096];
    while (count > 0) {
        const size_t piece = std::min(count, sizeof scratch);
        if (!ReadExactly(input, scratch, piece)) return false;
        count -= piece;
    }
    return true;
}

bool SaneSize(unsigned long long width, unsigned long long height) {
    return width >= 1 && height >= 1 && width <= kMaxDecodedSide && height <= kMaxDecodedSide &&
           width * height <= kMaxDecodedPixels;
}

// Markers after the start of image, each with a length, up to a start of frame.
bool ReadJpegFrameSize(ByteReader& input, unsigned& width, unsigned& height) {
    uint8_t marker[2];
    if (!ReadExactly(input, marker, 2)) return false;  // the start of image
    if (!ReadExactly(input, marker, 2)) return false;
    for (;;) {
        if (marker[0] != 0xFF) return false;
        if (marker[1] == 0xFF) {
            marker[0] = 0xFF;
            if (!ReadExactly(input, marker + 1, 1)) return false;
            continue;
        }
        if (marker[1] == 0xD9 || marker[1] == 0xDA) return false;  // end of image or scan before any frame
        uint8_t length[2];
        if (!ReadExactly(input, length, 2)) return false;
        const unsigned size = BigEndian(length, 2);
        const bool frame =
            marker[1] >= 0xC0 && marker[1] <= 0xCF && marker[1] != 0xC4 && marker[1] != 0xC8 && marker[1] != 0xCC;
        if (frame) {
            uint8_t dimensions[5];
            if (!ReadExactly(input, dimensions, 5)) return false;
            height = BigEndian(dimensions + 1, 2);
            width = BigEndian(dimensions + 3, 2);
            return true;
        }
        if (size < 2 || !Skip(input, size - 2) || !ReadExactly(input, marker, 2)) return false;
    }
}

}  // namespace

bool DecodeImage(ByteReader& input, Surface& out) {
    HeadReader head(input);
    if (head.IsPng()) return DecodePng(head, out);
    if (head.IsJpeg()) return DecodeJpeg(head, out);
    return false;
}

bool DecodeImage(const std::vector<uint8_t>& bytes, Surface& out) {
    MemoryReader input(bytes.data(), bytes.size());
    return DecodeImage(input, out);
}

bool ReadImageSize(ByteReader& input, int& width, int& height) {
    HeadReader head(input);
    unsigned w = 0, h = 0;
    if (head.IsPng()) {
        // The first chunk: length, "IHDR", width, height.
        uint8_t start[24];
        if (!ReadExactly(head, start, sizeof start) || BigEndian(start + 12, 4) != 0x49484452u) return false;
        w = BigEndian(start + 16, 4);
        h = BigEndian(start + 20, 4);
    } else if (!head.IsJpeg() || !ReadJpegFrameSize(head, w, h)) {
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
