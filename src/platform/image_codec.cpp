/*
 * Tells PNG from JPEG by the first bytes of an input and hands it to that format's decoder or size
 * reader. HeadReader replays the peeked bytes first, so each reader sees the input from its very
 * start. The file also writes byte buffers to disk.
 */
#include "platform/image_codec.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kHeadBytes = 8;

// The first bytes of an input, read ahead to tell its format, and then the input again from its start.
class HeadReader : public ByteReader {
public:
    // A shorter input leaves size_ below 8, and only that many bytes are replayed.
    explicit HeadReader(ByteReader& input) : input_(input) { size_ = input.Read(head_, kHeadBytes); }
    size_t Read(void* out, size_t count) override {
        uint8_t* to = static_cast<uint8_t*>(out);
        const size_t fromHead = std::min(count, size_ - at_);
        std::copy(head_ + at_, head_ + at_ + fromHead, to);
        at_ += fromHead;
        // A result below count means the underlying input ran out.
        return fromHead == count ? count : fromHead + input_.Read(to + fromHead, count - fromHead);
    }
    bool IsPng() const {
        static const uint8_t kPngSignature[kHeadBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // PNG needs all 8 signature bytes, while JPEG needs only its start-of-image marker and the
        // next byte.
        return size_ == kHeadBytes && std::equal(kPngSignature, kPngSignature + kHeadBytes, head_);
    }
    bool IsJpeg() const { return size_ >= 3 && head_[0] == 0xFF && head_[1] == 0xD8 && head_[2] == 0xFF; }

private:
    ByteReader& input_;
    uint8_t head_[kHeadBytes] = {};
    size_t size_ = 0;
    size_t at_ = 0;
};

}  // namespace

bool DecodeImage(ByteReader& input, Surface& out, FrameCheck* check) {
    HeadReader head(input);
    if (head.IsPng()) return DecodePng(head, out, check);
    if (head.IsJpeg()) return DecodeJpeg(head, out, check);
    // Neither signature matched, so no decoder is tried.
    return false;
}

bool DecodeImage(const std::vector<uint8_t>& bytes, Surface& out) {
    MemoryReader input(bytes.data(), bytes.size());
    return DecodeImage(input, out);
}

bool ReadImageSize(ByteReader& input, ImageSize& size) {
    HeadReader head(input);
    if (head.IsPng()) return ReadPngSize(head, size);
    if (head.IsJpeg()) return ReadJpegSize(head, size);
    return false;
}

bool WriteBytesToFile(const char* path, const std::vector<uint8_t>& bytes) {
    if (!path || !*path) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    // An empty buffer writes nothing and counts as success.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A full disk may only show when the buffers are flushed.
    if (std::fclose(file) != 0) ok = false;
    return ok;
}
