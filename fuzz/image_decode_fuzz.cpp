// One image decoder (PNG or JPEG, chosen at build time) on any bytes: it either refuses them or gives a
// picture within the size limits whose every pixel is readable, of the size its header-only read gives
// (the size the pictures' bound counts).
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Surface picture;
    if (!MF_FUZZ_DECODER(bytes, picture)) return 0;
    if (picture.width <= 0 || picture.height <= 0 || static_cast<unsigned>(picture.width) > kMaxDecodedSide ||
        static_cast<unsigned>(picture.height) > kMaxDecodedSide) {
        FuzzFault("decoded size out of range");
    }
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        FuzzFault("pixel count does not match the size");
    }
    MemoryReader header(data, size);
    ImageSize counted;
    if (!MF_FUZZ_SIZE(header, counted) || counted != ImageSize{picture.width, picture.height}) {
        FuzzFault("decoded size differs from the header's");
    }
    // Every pixel is read, so a picture shorter than it claims is caught by the sanitizer.
    static volatile uint32_t sink [[maybe_unused]];
    uint32_t sum = 0;
    for (uint32_t pixel : picture.pixels) sum += pixel;
    sink = sum;
    return 0;
}
