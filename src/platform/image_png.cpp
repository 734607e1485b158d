// PNG through libpng. Errors longjmp back to the guarded function, which owns no C++ objects of its
// own; the buffers live in the caller's frame and are reached through pointers.
#include <png.h>

#include <cstring>

#include "platform/image_codec.h"

namespace {

// libpng asks for each piece as it needs it, and nothing after the last row's data.
void ReadFromInput(png_structp png, png_bytep out, png_size_t count) {
    // The io pointer is the ByteReader given to png_set_read_fn in PngReading; a short read calls
    // png_error, which longjmps back through OnPngError, so a cut file fails instead of decoding
    // partly.
    ByteReader* input = static_cast<ByteReader*>(png_get_io_ptr(png));
    if (input->Read(out, count) != count) png_error(png, "truncated");
}

// Appends each piece to the vector given to png_set_write_fn, so the file grows as rows are
// written.
void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// Quiet: a broken file is reported by the result, not on stderr.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Reads the header up to the first image data, as decoding would: false when the frame is beyond the
// decoders' limits. Runs under the caller's setjmp.
bool StartPng(png_structp png, png_infop info, ImageSize* frame) {
    // With these limits png_read_info itself fails, and longjmps, on a side over kMaxDecodedSide;
    // DecodableSize then applies its own test.
    png_set_user_limits(png, kMaxDecodedSide, kMaxDecodedSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!DecodableSize(width, height)) return false;
    frame->width = static_cast<int>(width);
    frame->height = static_cast<int>(height);
    return true;
}

bool ReadPngHeader(png_structp png, png_infop info, ImageSize* frame) {
    // setjmp returns nonzero when OnPngError longjmps back, so any libpng error in StartPng ends
    // here as false.
    if (setjmp(png_jmpbuf(png))) return false;
    return StartPng(png, info, frame);
}

bool ReadPng(png_structp png, png_infop info, FrameCheck* check, Surface* decoded,
             std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    ImageSize frame;
    if (!StartPng(png, info, &frame)) return false;
    // The frame found now is stored before comparing, so the caller can report it when it differs
    // from the counted one; on a mismatch nothing is decoded.
    if (check) {
        check->frame = frame;
        if (frame != check->counted) return false;
    }
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // A tRNS chunk gives transparency to an image without an alpha channel, so it counts as alpha
    // and no opaque filler is added.
    bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
    // These transforms bring each colour type and depth to 8-bit R, G, B, A; for example an 8-bit
    // grey PNG without tRNS becomes 3 bytes through gray_to_rgb, then 4 with the 0xFF filler.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Makes png_read_image run all passes of an interlaced image, so each row ends complete.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Anything not brought to 4 bytes a pixel is refused before rows are written into the surface;
    // a width of 100 needs 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;

    decoded->width = static_cast<int>(width);
    decoded->height = static_cast<int>(height);
    decoded->hasAlpha = alpha;
    // Each row pointer aims straight into the surface's words, so libpng writes R, G, B, A bytes
    // in memory order; DecodePng converts them afterwards.
    decoded->pixels.assign(static_cast<size_t>(width) * height, 0);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        (*rows)[y] = reinterpret_cast<png_bytep>(decoded->Row(static_cast<int>(y)));
    }
    png_read_image(png, rows->data());
    return true;
}

bool WritePng(png_structp png, png_infop info, const Surface* surface, std::vector<uint8_t>* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Pixels are 0xAARRGGBB words, written as 8-bit RGB, or RGBA when hasAlpha; 0x80FF0000 with
    // alpha becomes the bytes FF 00 00 80.
    int colorType = surface->hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    int channels = surface->hasAlpha ? 4 : 3;
    png_set_IHDR(png, info, surface->width, surface->height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    row->resize(static_cast<size_t>(surface->width) * channels);
    for (int y = 0; y < surface->height; ++y) {
        const uint32_t* pixels = surface->Row(y);
        uint8_t* out = row->data();
        for (int x = 0; x < surface->width; ++x) {
            uint32_t p = pixels[x];
            *out++ = static_cast<uint8_t>(p >> 16);
            *out++ = static_cast<uint8_t>(p >> 8);
            *out++ = static_cast<uint8_t>(p);
            if (channels == 4) *out++ = static_cast<uint8_t>(p >> 24);
        }
        png_write_row(png, row->data());
    }
    png_write_end(png, nullptr);
    return true;
}

// libpng's read and info structures for one picture, reading from input.
class PngReading {
public:
    // Each step runs only when the one before succeeded, and Ready tells whether both structures
    // exist; input must outlive this object.
    explicit PngReading(ByteReader& input) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        if (png) info = png_create_info_struct(png);
        if (info) png_set_read_fn(png, &input, ReadFromInput);
    }
    ~PngReading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    bool Ready() const { return info != nullptr; }

    png_structp png = nullptr;
    png_infop info = nullptr;
};

}  // namespace

bool DecodePng(ByteReader& input, Surface& out, FrameCheck* check) {
    Surface decoded;
    {
        // The scope destroys libpng's structures before the pixel conversion; on failure out is
        // left untouched.
        PngReading reading(input);
        std::vector<png_bytep> rows;
        if (!reading.Ready() || !ReadPng(reading.png, reading.info, check, &decoded, &rows)) return false;
    }
    // Rows were read as R, G, B, A bytes; make them 0xAARRGGBB words in place.
    for (uint32_t& pixel : decoded.pixels) {
        uint8_t b[4];
        // memcpy gives the bytes in memory order on any host; the bytes 10 20 30 FF become
        // 0xFF102030.
        std::memcpy(b, &pixel, 4);
        pixel = (uint32_t{b[3]} << 24) | (uint32_t{b[0]} << 16) | (uint32_t{b[1]} << 8) | b[2];
    }
    out = std::move(decoded);
    return true;
}

bool ReadPngSize(ByteReader& input, ImageSize& size) {
    PngReading reading(input);
    return reading.Ready() && ReadPngHeader(reading.png, reading.info, &size);
}

bool DecodePng(const std::vector<uint8_t>& bytes, Surface& out) {
    MemoryReader input(bytes.data(), bytes.size());
    return DecodePng(input, out);
}

bool EncodePng(const Surface& surface, std::vector<uint8_t>& out) {
    out.clear();
    // An empty surface, or one with fewer pixels than its size, is refused before libpng sees it.
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<size_t>(surface.width) * surface.height) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        // Only the write structure exists here, so only it is freed.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
    std::vector<uint8_t> row;
    bool ok = WritePng(png, info, &surface, &row);
    png_destroy_write_struct(&png, &info);
    // A failed write leaves no partial file in out.
    if (!ok) out.clear();
    return ok;
}
