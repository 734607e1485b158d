// Image files, sheets and handles: decoding every PNG flavour, JPEG, and refusing broken files.
#include <gtest/gtest.h>
#include <png.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it uses FILE

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/image_codec.h"
#include "platform/render_internal.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteBytesToFile(path.c_str(), bytes));
}

// A PNG of any colour type and depth, written with libpng from raw rows.
struct PngCase {
    const char* name;
    int colorType;
    int depth;
    std::vector<uint8_t> row;  // one row of raw sample bytes
    int width;
    std::vector<png_color> palette;
    std::vector<uint8_t> trns;  // palette alphas, or the 16-bit grey / RGB key (big-endian words)
    std::vector<uint32_t> expected;
    bool expectAlpha;
    bool interlaced = false;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

std::vector<uint8_t> EncodePngCase(const PngCase& c) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng refused " << c.name;
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, c.width, 1, c.depth, c.colorType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!c.palette.empty()) png_set_PLTE(png, info, c.palette.data(), static_cast<int>(c.palette.size()));
    if (!c.trns.empty()) {
        if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, c.trns.data(), static_cast<int>(c.trns.size()), nullptr);
        } else {
            png_color_16 key{};
            key.gray = static_cast<png_uint_16>(c.trns[0] << 8 | c.trns[1]);
            if (c.trns.size() >= 6) {
                key.red = static_cast<png_uint_16>(c.trns[0] << 8 | c.trns[1]);
                key.green = static_cast<png_uint_16>(c.trns[2] << 8 | c.trns[3]);
                key.blue = static_cast<png_uint_16>(c.trns[4] << 8 | c.trns[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    std::vector<uint8_t> row = c.row;
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseAllImages();
        ResetRenderState();
        ResizeBackBuffer(16, 16);
        std::string pattern = (std::filesystem::temp_directory_path() / "mf-image-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        ReleaseAllImages();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // An image of the surface's pixels, saved to name and loaded back.
    int SaveAndLoad(const Surface& surface, const std::string& name) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(EncodePng(surface, bytes));
        WriteBytes(Path(name), bytes);
        return LoadImageFile(Path(name).c_str(), 0);
    }

    std::string dir_;
};

Surface Gradient(int width, int height, bool alpha) {
    Surface surface(width, height, alpha);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t a = alpha ? static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) : 0xFF;
            surface.Row(y)[x] = (a << 24) | static_cast<uint32_t>(x * 20) << 16 |
                                static_cast<uint32_t>(y * 20) << 8 | static_cast<uint32_t>((x + y) * 9);
        }
    }
    return surface;
}

TEST_F(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
    for (bool alpha : {true, false}) {
        Surface source = Gradient(7, 5, alpha);
        int image = SaveAndLoad(source, alpha ? "rgba.png" : "rgb.png");
        ASSERT_NE(image, -1);
        int width = 0, height = 0;
        ASSERT_EQ(GetImageSize(image, &width, &height), 0);
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 5);
        ImageRef ref;
        ASSERT_TRUE(LookupImage(image, ref));
        EXPECT_EQ(ref.surface->hasAlpha, alpha);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(ReadImagePixel(image, x, y), source.Row(y)[x]) << x << "," << y;
        }
    }
}

TEST_F(ImageTest, SavedPngIsDeterministicAndReadable) {
    Surface source = Gradient(9, 4, false);
    BackBuffer() = source;
    ASSERT_EQ(SaveImageAsPng(kBackBuffer, Path("a.png").c_str()), 0);
    ASSERT_EQ(SaveImageAsPng(kBackBuffer, Path("b.png").c_str()), 0);
    EXPECT_EQ(ReadBytes(Path("a.png")), ReadBytes(Path("b.png")));
    int image = LoadImageFile(Path("a.png").c_str(), 0);
    EXPECT_EQ(ReadImagePixel(image, 8, 3), source.Row(3)[8]);
    EXPECT_EQ(SaveImageAsPng(kBackBuffer, Path("missing/dir/c.png").c_str()), -1);
    EXPECT_EQ(SaveImageAsPng(-1, Path("d.png").c_str()), -1);
}

TEST_F(ImageTest, DecodesEveryPngColourType) {
    const std::vector<PngCase> cases = {
        {"grey8",
         PNG_COLOR_TYPE_GRAY,
         8,
         {0x00, 0x80, 0xFF},
         3,
         {},
         {},
         {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu},
         false},
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, {0xA0}, 3, {}, {}, {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}, false},
        {"grey-alpha",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         8,
         {0x40, 0x80, 0xFF, 0x00},
         2,
         {},
         {},
         {0x80404040u, 0x00FFFFFFu},
         true},
        {"rgb16",
         PNG_COLOR_TYPE_RGB,
         16,
         {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00},
         1,
         {},
         {},
         {0xFFFF8000u},
         false},
        {"rgba16",
         PNG_COLOR_TYPE_RGB_ALPHA,
         16,
         {0x12, 0x00, 0x34, 0x00, 0x56, 0x00, 0x80, 0x00},
         1,
         {},
         {},
         {0x80123456u},
         true},
        {"palette-trns",
         PNG_COLOR_TYPE_PALETTE,
         8,
         {0x00, 0x01, 0x02},
         3,
         {{0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0x00, 0x00, 0xFF}},
         {0x00, 0x80},
         {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu},
         true},
        {"palette4",
         PNG_COLOR_TYPE_PALETTE,
         4,
         {0x10},
         2,
         {{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}},
         {},
         {0xFF445566u, 0xFF112233u},
         false},
        {"rgb-key",
         PNG_COLOR_TYPE_RGB,
         8,
         {0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C},
         2,
         {},
         {0, 1, 0, 2, 0, 3},
         {0x00010203u, 0xFF0A0B0Cu},
         true},
        {"interlaced",
         PNG_COLOR_TYPE_GRAY,
         8,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         9,
         {},
         {},
         {0xFF000000u, 0xFF010101u, 0xFF020202u, 0xFF030303u, 0xFF040404u, 0xFF050505u, 0xFF060606u,
          0xFF070707u, 0xFF080808u},
         false,
         true},
    };
    for (const PngCase& c : cases) {
        std::vector<uint8_t> bytes = EncodePngCase(c);
        Surface decoded;
        ASSERT_TRUE(DecodeImage(bytes, decoded)) << c.name;
        EXPECT_EQ(decoded.hasAlpha, c.expectAlpha) << c.name;
        ASSERT_EQ(decoded.width, c.width) << c.name;
        for (int x = 0; x < c.width; ++x) EXPECT_EQ(decoded.pixels[x], c.expected[x]) << c.name << " " << x;
    }
}

TEST_F(ImageTest, JpegRoundTripIsClose) {
    Surface source(16, 8, false, 0xFF3080C0u);
    for (int x = 8; x < 16; ++x) {
        for (int y = 0; y < 8; ++y) source.Row(y)[x] = 0xFFF0F0F0u;
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeJpeg(source, 95, bytes));
    WriteBytes(Path("back.jpg"), bytes);
    int image = LoadImageFile(Path("back.jpg").c_str(), 0);
    ASSERT_NE(image, -1);
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 6)
                return false;
        }
        return true;
    };
    EXPECT_PRED2(near, ReadImagePixel(image, 2, 3), 0xFF3080C0u);
    EXPECT_PRED2(near, ReadImagePixel(image, 13, 4), 0xFFF0F0F0u);
}

// A one-channel JPEG, written with libjpeg directly since the encoder only writes colour; progressive in
// libjpeg's six scans when asked.
std::vector<uint8_t> GreyJpeg(int width, int height, uint8_t level, bool progressive = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(width, level);
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

TEST_F(ImageTest, GreyJpegBecomesOpaqueGrey) {
    Surface decoded;
    ASSERT_TRUE(DecodeImage(GreyJpeg(9, 5, 0x60), decoded));
    EXPECT_EQ(decoded.width, 9);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_FALSE(decoded.hasAlpha);
    EXPECT_EQ(decoded.pixels[4 * 9 + 8], 0xFF606060u);
}

// The JPEG with its frame header made to claim width x height; its scan stays, far too short for that.
std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, int width, int height) {
    for (size_t at = 2; at + 9 < jpeg.size() && jpeg[at] == 0xFF;) {
        if (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2) {
            jpeg[at + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<uint8_t>(height);
            jpeg[at + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The JPEG begun with a marker that has no length (marker: TEM 01, a restart marker D0, or a stuffed
// 00), then a comment holding a 1 x 1 frame header. Taken to have a length, the marker's next two bytes
// would skip just to that frame; libjpeg passes over both bytes and the comment to the real frame.
std::vector<uint8_t> BehindLengthlessMarker(const std::vector<uint8_t>& jpeg, uint8_t marker) {
    const uint8_t lengthless[] = {0xFF, marker, 0x00, 0x06};
    const uint8_t comment[] = {0xFF, 0xFE, 0x00, 0x0F};  // of the 13 bytes of a frame header:
    const uint8_t frame[] = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00};
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), std::begin(lengthless), std::end(lengthless));
    out.insert(out.end(), std::begin(comment), std::end(comment));
    out.insert(out.end(), std::begin(frame), std::end(frame));
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// A picture is counted at the frame its own decoder reads, whatever a marker before it hides: one too
// large for the pictures' bound is refused from its header, said, and never decoded (its scan is far too
// short to decode); one that fits decodes as without the marker.
TEST_F(ImageTest, JpegsAreCountedAtTheFrameTheirDecoderReads) {
    std::vector<uint8_t> small;
    ASSERT_TRUE(EncodeJpeg(Gradient(64, 48, false), 90, small));
    WriteBytes(Path("plain.jpg"), small);
    const int plain = LoadImageFile(Path("plain.jpg").c_str(), 0);
    // 256 MiB decoded, past the bound of all pictures together.
    const std::vector<uint8_t> huge = WithFrameSize(GreyJpeg(16, 16, 0x60), 16384, 4096);
    const struct {
        const char* name;
        uint8_t marker;
        const std::vector<uint8_t>& jpeg;
        int width, height;
        bool loads;
    } kCases[] = {{"tem.jpg", 0x01, huge, 16384, 4096, false},
                  {"restart.jpg", 0xD0, huge, 16384, 4096, false},
                  {"stuffed.jpg", 0x00, huge, 16384, 4096, false},
                  {"small-tem.jpg", 0x01, small, 64, 48, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), BehindLengthlessMarker(c.jpeg, c.marker));
        int width = 0, height = 0;
        ASSERT_EQ(ReadImageFileSize(Path(c.name).c_str(), &width, &height), 0);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        for (bool deferring : {true, false}) {
            testing::internal::CaptureStderr();
            SetImageDecodeDeferred(deferring ? 1 : 0);
            const int image = LoadImageFile(Path(c.name).c_str(), 0);
            SetImageDecodeDeferred(0);
            const uint32_t pixel = image == -1 ? 0 : ReadImagePixel(image, 63, 47);
            const std::string said = testing::internal::GetCapturedStderr();
            if (!c.loads) {
                EXPECT_EQ(image, -1) << deferring;
                EXPECT_NE(said.find(Path(c.name) + " is not loaded: it takes 262144 KiB"), std::string::npos)
                    << said;
                continue;
            }
            ASSERT_NE(image, -1) << deferring;
            EXPECT_EQ(pixel, ReadImagePixel(plain, 63, 47)) << deferring;
            EXPECT_EQ(said, "") << deferring;
            ReleaseImageHandle(image);
        }
    }
}

TEST_F(ImageTest, BrokenFilesGiveMinusOne) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(Gradient(40, 30, true), png));
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(Gradient(64, 64, false), 90, jpeg));

    std::vector<std::pair<std::string, std::vector<uint8_t>>> broken = {
        {"empty.png", {}},
        {"garbage.png", std::vector<uint8_t>(500, 0x5A)},
        {"signature.png", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"header.png", std::vector<uint8_t>(png.begin(), png.begin() + 30)},
        {"half.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"soi.jpg", {0xFF, 0xD8, 0xFF}},
        {"half.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"tail.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 40)},
    };
    // A flipped byte inside the image data breaks the PNG checksum.
    std::vector<uint8_t> flipped = png;
    flipped[flipped.size() - 30] ^= 0xFF;
    broken.emplace_back("crc.png", flipped);
    // A JPEG whose scan data is garbage.
    std::vector<uint8_t> scrambled = jpeg;
    for (size_t i = scrambled.size() / 2; i + 2 < scrambled.size(); ++i)
        scrambled[i] = static_cast<uint8_t>(i * 7);
    broken.emplace_back("scrambled.jpg", scrambled);

    for (const auto& [name, bytes] : broken) {
        WriteBytes(Path(name), bytes);
        EXPECT_EQ(LoadImageFile(Path(name).c_str(), 0), -1) << name;
        int cells[2] = {7, 7};
        EXPECT_EQ(LoadImageSheet(Path(name).c_str(), 2, 2, 1, 1, 1, cells, 0), -1) << name;
        EXPECT_EQ(cells[0], -1);
        EXPECT_EQ(cells[1], -1);
    }
    EXPECT_EQ(LoadImageFile(Path("absent.png").c_str(), 0), -1);
    EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
}

// Start-up loads pictures with decoding deferred: the handles, sizes and pixels must be those of a
// plain load, whichever way the pixels get decoded (first use or DecodeNextDeferredImage).
TEST_F(ImageTest, DeferredDecodingGivesTheSamePictures) {
    std::vector<uint8_t> png, jpeg;
    ASSERT_TRUE(EncodePng(Gradient(12, 9, true), png));
    ASSERT_TRUE(EncodeJpeg(Gradient(16, 8, false), 90, jpeg));
    WriteBytes(Path("a.png"), png);
    WriteBytes(Path("b.jpg"), jpeg);
    const int plainPng = LoadImageFile(Path("a.png").c_str(), 0);
    const int plainJpeg = LoadImageFile(Path("b.jpg").c_str(), 0);
    int plainCells[4];
    ASSERT_EQ(LoadImageSheet(Path("a.png").c_str(), 4, 2, 2, 6, 4, plainCells, 0), 0);

    for (bool byCall : {false, true}) {
        SetImageDecodeDeferred(1);
        const int deferredPng = LoadImageFile(Path("a.png").c_str(), 0);
        const int deferredJpeg = LoadImageFile(Path("b.jpg").c_str(), 0);
        int cells[4];
        ASSERT_EQ(LoadImageSheet(Path("a.png").c_str(), 4, 2, 2, 6, 4, cells, 0), 0);
        // A sheet larger than its picture is refused from the header alone.
        int tooMany[4];
        EXPECT_EQ(LoadImageSheet(Path("a.png").c_str(), 4, 2, 2, 7, 4, tooMany, 0), -1);
        SetImageDecodeDeferred(0);
        ASSERT_NE(deferredPng, -1);
        ASSERT_NE(deferredJpeg, -1);
        int width = 0, height = 0;
        ASSERT_EQ(GetImageSize(deferredJpeg, &width, &height), 0);
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 8);
        if (byCall) {
            // One picture per call, the sheet's cells sharing one; then nothing is left.
            EXPECT_EQ(DecodeNextDeferredImage(), 1);
            EXPECT_EQ(DecodeNextDeferredImage(), 1);
            EXPECT_EQ(DecodeNextDeferredImage(), 1);
        }
        EXPECT_EQ(DecodeNextDeferredImage(), byCall ? 0 : 1);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(ReadImagePixel(deferredPng, x, y), ReadImagePixel(plainPng, x, y)) << x << "," << y;
                ASSERT_EQ(ReadImagePixel(deferredJpeg, x, y), ReadImagePixel(plainJpeg, x, y))
                    << x << "," << y;
                ASSERT_EQ(ReadImagePixel(cells[3], x, y), ReadImagePixel(plainCells[3], x, y))
                    << x << "," << y;
            }
        }
        // Every picture decoded on use is done: nothing is left for the calls.
        EXPECT_EQ(DecodeNextDeferredImage(), 0);
    }
}

// A file whose header is sound but whose body is broken still gets its handle when decoding is
// deferred, and draws nothing, said when it fails to decode; so does one that is another picture by
// then (which would decode whole), refused from its decoder's header before any of it is decoded. With
// deferring off it is refused as before, also after a shutdown.
TEST_F(ImageTest, DeferredBrokenBodiesAreSaidAndDrawNothing) {
    std::vector<uint8_t> png, jpeg, wider;
    ASSERT_TRUE(EncodePng(Gradient(40, 30, true), png));
    ASSERT_TRUE(EncodeJpeg(Gradient(64, 64, false), 90, jpeg));
    ASSERT_TRUE(EncodePng(Gradient(41, 30, true), wider));
    std::vector<uint8_t> flipped = png;
    flipped[flipped.size() - 30] ^= 0xFF;
    const struct {
        std::string name;
        std::vector<uint8_t> loaded;
        std::vector<uint8_t> decoded;  // what the file holds when it is decoded, if not what was loaded
        std::string said;
    } kCases[] = {
        {"half.png",
         std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),
         {},
         "damaged or cut short"},
        {"crc.png", flipped, {}, "damaged or cut short"},
        {"half.jpg",
         std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
         {},
         "damaged or cut short"},
        {"wider.png", png, wider, "its frame is now 41 x 30, not the 40 x 30"},
        {"other.jpg", png, jpeg, "its frame is now 64 x 64, not the 40 x 30"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.loaded);
        SetImageDecodeDeferred(1);
        const int image = LoadImageFile(Path(c.name).c_str(), 0);
        SetImageDecodeDeferred(0);
        ASSERT_NE(image, -1);
        if (!c.decoded.empty()) WriteBytes(Path(c.name), c.decoded);
        for (uint32_t& p : BackBuffer().pixels) p = 0xFF123456u;
        testing::internal::CaptureStderr();
        EXPECT_EQ(DrawImageAt(0, 0, image, 1), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("miltafone: picture " + Path(c.name) + " is not shown: "), std::string::npos)
            << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        for (uint32_t p : BackBuffer().pixels) ASSERT_EQ(p, 0xFF123456u);
        EXPECT_EQ(ReadImagePixel(image, 3, 3), 0u);
    }
    // Files without a readable header are refused either way, and said.
    WriteBytes(Path("garbage.png"), std::vector<uint8_t>(500, 0x5A));
    WriteBytes(Path("soi.jpg"), {0xFF, 0xD8, 0xFF});
    SetImageDecodeDeferred(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImageFile(Path("garbage.png").c_str(), 0), -1);
    EXPECT_EQ(LoadImageFile(Path("soi.jpg").c_str(), 0), -1);
    EXPECT_EQ(LoadImageFile(Path("absent.png").c_str(), 0), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* name : {"garbage.png", "soi.jpg", "absent.png"})
        EXPECT_NE(said.find(Path(name) + " is not loaded"), std::string::npos) << said;
    ShutdownLibrary();
    EXPECT_EQ(LoadImageFile(Path("half.png").c_str(), 0), -1);
}

TEST_F(ImageTest, SheetCellsNumberedRowByRowShareOneSurface) {
    // Four cells per row, two rows, 2 x 3 pixels each; every cell one colour.
    Surface sheet(8, 6, false);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            sheet.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>((y / 3) * 4 + x / 2);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(sheet, bytes));
    WriteBytes(Path("sheet.png"), bytes);

    int cells[8];
    ASSERT_EQ(LoadImageSheet(Path("sheet.png").c_str(), 8, 4, 2, 2, 3, cells, 0), 0);
    for (int i = 0; i < 8; ++i) {
        int width = 0, height = 0;
        ASSERT_EQ(GetImageSize(cells[i], &width, &height), 0);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 3);
        EXPECT_EQ(ReadImagePixel(cells[i], 1, 2), 0xFF000000u | static_cast<uint32_t>(i));
        EXPECT_EQ(ReadImagePixel(cells[i], 2, 0), 0u);  // outside the cell
    }
    // Drawing a cell draws only that cell.
    DrawImageAt(0, 0, cells[5], 0);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 1, 2), 0xFF000005u);
    EXPECT_EQ(ReadImagePixel(kBackBuffer, 2, 0), 0xFF000000u);
    // Releasing cells leaves the others and their shared pixels alive.
    ASSERT_EQ(ReleaseImageHandle(cells[0], 0), 0);
    ASSERT_EQ(ReleaseImageHandle(cells[6], 0), 0);
    EXPECT_EQ(ReadImagePixel(cells[7], 0, 0), 0xFF000007u);
    EXPECT_EQ(DrawImageAt(0, 0, cells[0], 0), -1);

    // Too small for the grid, or more cells than fit: the whole sheet fails.
    int tooMany[9];
    const int shapes[][5] = {
        {8, 4, 2, 3, 3}, {8, 5, 2, 2, 3}, {9, 4, 2, 2, 3}, {8, 4, 0, 2, 3}, {8, 4, 2, -2, 3}};
    for (const auto& s : shapes) {
        EXPECT_EQ(LoadImageSheet(Path("sheet.png").c_str(), s[0], s[1], s[2], s[3], s[4], tooMany, 0), -1);
        for (int i = 0; i < s[0]; ++i) EXPECT_EQ(tooMany[i], -1);
    }
}

TEST_F(ImageTest, MadeImagesValidateTheirSize) {
    for (auto size : {std::pair{0, 4}, std::pair{4, -1}, std::pair{1 << 20, 1 << 20}}) {
        EXPECT_EQ(CreateDrawableImage(size.first, size.second, 1), -1);
        EXPECT_EQ(CreateBlankImage(size.first, size.second, 0), -1);
    }
    int blank = CreateBlankImage(3, 2, 1);
    EXPECT_EQ(ReadImagePixel(blank, 2, 1), 0u);
    int opaque = CreateBlankImage(3, 2, 0);
    EXPECT_EQ(ReadImagePixel(opaque, 2, 1), 0xFF000000u);
    EXPECT_EQ(ReadImagePixel(opaque, 3, 0), 0u);
    EXPECT_EQ(ReadImagePixel(opaque, -1, 0), 0u);
}

// The file's bytes followed by a hole up to size bytes, which reads as zeros and takes no disk.
void PadTo(const std::string& path, off_t size) { ASSERT_EQ(truncate(path.c_str(), size), 0); }

// A picture is read no further than its decoder needs: one followed by more bytes than the whole-file
// reader takes loads as the picture alone, plain and deferred, and its size is read from its header.
TEST_F(ImageTest, PicturesAreReadNoFurtherThanTheirEnd) {
    std::vector<uint8_t> png, jpeg;
    ASSERT_TRUE(EncodePng(Gradient(40, 30, true), png));
    ASSERT_TRUE(EncodeJpeg(Gradient(64, 64, false), 90, jpeg));
    const off_t kPadded = 300 << 20;
    for (const auto& [name, bytes] : {std::pair{"tail.png", png}, std::pair{"tail.jpg", jpeg}}) {
        SCOPED_TRACE(name);
        WriteBytes(Path(std::string("plain-") + name), bytes);
        WriteBytes(Path(name), bytes);
        PadTo(Path(name), kPadded);
        const int plain = LoadImageFile(Path(std::string("plain-") + name).c_str(), 0);
        int width = 0, height = 0;
        ASSERT_EQ(ReadImageFileSize(Path(name).c_str(), &width, &height), 0);
        EXPECT_EQ(width, name[5] == 'p' ? 40 : 64);
        const int padded = LoadImageFile(Path(name).c_str(), 0);
        SetImageDecodeDeferred(1);
        const int deferred = LoadImageFile(Path(name).c_str(), 0);
        SetImageDecodeDeferred(0);
        ASSERT_NE(padded, -1);
        ASSERT_NE(deferred, -1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(ReadImagePixel(padded, x, y), ReadImagePixel(plain, x, y)) << x << "," << y;
                ASSERT_EQ(ReadImagePixel(deferred, x, y), ReadImagePixel(plain, x, y)) << x << "," << y;
            }
        }
    }
}

// Deferred pictures hold none of their files until they are decoded: the file is read again then. Many
// loads of a small picture behind 32 MiB of padding, as under several spellings of its name, leave the
// heap as it was but for their handles.
TEST_F(ImageTest, DeferredPicturesHoldNoneOfTheirFiles) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(Gradient(12, 9, true), png));
    WriteBytes(Path("big.png"), png);
    PadTo(Path("big.png"), 32 << 20);
    WriteBytes(Path("small.png"), png);
    // Large blocks are mapped apart from the heap's arenas: both count.
    auto inUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const size_t before = inUse();
    SetImageDecodeDeferred(1);
    int images[8];
    for (int& image : images) image = LoadImageFile(Path("big.png").c_str(), 0);
    SetImageDecodeDeferred(0);
    const size_t held = inUse() - before;
    EXPECT_LT(held, size_t{1} << 20);
    // The file read again at decoding gives the picture.
    const int plain = LoadImageFile(Path("small.png").c_str(), 0);
    for (int image : images) {
        ASSERT_NE(image, -1);
        EXPECT_EQ(ReadImagePixel(image, 11, 8), ReadImagePixel(plain, 11, 8));
    }
}

// The chunk checksum of PNG files.
uint32_t Crc32(const uint8_t* bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The PNG's header made to claim width x height, its checksum to match; the image data stays.
void SetPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
    PutBigEndian(&png[16], width);
    PutBigEndian(&png[20], height);
    PutBigEndian(&png[29], Crc32(&png[12], 17));  // over "IHDR" and its 13 bytes
}

// All pictures read from files share one bound, checked from their headers before any pixel is decoded:
// one past it is refused with a message until others are released.
TEST_F(ImageTest, AllPicturesTogetherStayWithinTheirBound) {
    // A header that claims half the bound: the loads are deferred, so only the header is read.
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(Gradient(4, 4, true), png));
    const uint32_t width = 4096;
    SetPngSize(png, width, static_cast<uint32_t>(kAllPicturesBytes / 2 / 4 / width));
    WriteBytes(Path("half.png"), png);
    std::vector<uint8_t> small;
    ASSERT_TRUE(EncodePng(Gradient(4, 4, true), small));
    WriteBytes(Path("small.png"), small);

    SetImageDecodeDeferred(1);
    const int first = LoadImageFile(Path("half.png").c_str(), 0);
    int cells[2];
    const int second = LoadImageSheet(Path("half.png").c_str(), 2, 2, 1, 2048, 16, cells, 0);
    testing::internal::CaptureStderr();
    const int third = LoadImageFile(Path("half.png").c_str(), 0);
    const int smallOne = LoadImageFile(Path("small.png").c_str(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(first, -1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, -1);
    EXPECT_EQ(smallOne, -1);
    EXPECT_NE(said.find(Path("half.png")), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(kAllPicturesBytes >> 20) + " MiB"), std::string::npos) << said;
    // A sheet's share comes back with its last cell.
    ReleaseImageHandle(cells[0]);
    EXPECT_EQ(LoadImageFile(Path("small.png").c_str(), 0), -1);
    ReleaseImageHandle(cells[1]);
    EXPECT_NE(LoadImageFile(Path("half.png").c_str(), 0), -1);
    SetImageDecodeDeferred(0);
    ReleaseImageHandle(first);
    EXPECT_NE(LoadImageFile(Path("small.png").c_str(), 0), -1);
}

// The last scan of a progressive JPEG again and again before its end: each repeat is another pass over
// the whole picture.
std::vector<uint8_t> RepeatLastScan(const std::vector<uint8_t>& jpeg, int repeats) {
    size_t scan = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) scan = i;
    }
    const size_t end = jpeg.size() - 2;  // the end of image
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + end);
    for (int i = 0; i < repeats; ++i) out.insert(out.end(), jpeg.begin() + scan, jpeg.begin() + end);
    out.insert(out.end(), jpeg.begin() + end, jpeg.end());
    return out;
}

// Bits into JPEG scan data, most significant first, with the 00 stuffed after each FF byte.
class ScanBits {
public:
    explicit ScanBits(std::vector<uint8_t>& out) : out_(out) {}
    void Put(uint32_t bits, int count) {
        while (count-- > 0) {
            byte_ = static_cast<uint8_t>(byte_ << 1 | ((bits >> count) & 1));
            if (++filled_ == 8) {
                out_.push_back(byte_);
                if (byte_ == 0xFF) out_.push_back(0x00);
                byte_ = 0;
                filled_ = 0;
            }
        }
    }
    void Finish() {
        while (filled_ != 0) Put(1, 1);
    }

private:
    std::vector<uint8_t>& out_;
    uint8_t byte_ = 0;
    int filled_ = 0;
};

// A progressive grey JPEG of one level in two scans, written by hand: libjpeg's own compressor would hold
// all of a large picture's coefficients to write it. Every block but the first repeats the DC value
// (one bit a block), and the AC scan is nothing but end-of-band runs, so the largest picture takes 128 KB.
std::vector<uint8_t> FlatProgressiveJpeg(int width, int height, uint8_t level) {
    std::vector<uint8_t> out = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    out.insert(out.end(), 64, 0x01);  // every coefficient unscaled
    const uint8_t frame[] = {0xFF,
                             0xC2,
                             0x00,
                             0x0B,
                             0x08,
                             static_cast<uint8_t>(height >> 8),
                             static_cast<uint8_t>(height),
                             static_cast<uint8_t>(width >> 8),
                             static_cast<uint8_t>(width),
                             0x01,
                             0x01,
                             0x11,
                             0x00};
    out.insert(out.end(), std::begin(frame), std::end(frame));
    // The DC value of a block of that level, and its magnitude category.
    const int dc = 8 * (level - 128);
    int category = 0;
    while ((std::abs(dc) >> category) != 0) ++category;
    // DC codes: 0 the category 0 (no change), 10 the first block's category.
    const uint8_t dcTable[] = {0xFF,
                               0xC4,
                               0x00,
                               0x15,
                               0x00,
                               1,
                               1,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0x00,
                               static_cast<uint8_t>(category)};
    out.insert(out.end(), std::begin(dcTable), std::end(dcTable));
    // AC codes: the end-of-band runs EOB0..EOB14, four bits each, the code of EOBn being n.
    const uint8_t acTable[] = {0xFF, 0xC4, 0x00, 0x22, 0x10, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out.insert(out.end(), std::begin(acTable), std::end(acTable));
    for (int n = 0; n < 15; ++n) out.push_back(static_cast<uint8_t>(n << 4));

    const long long blocks = static_cast<long long>((width + 7) / 8) * ((height + 7) / 8);
    const uint8_t dcScan[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00};
    out.insert(out.end(), std::begin(dcScan), std::end(dcScan));
    ScanBits bits(out);
    bits.Put(0b10, 2);
    bits.Put(static_cast<uint32_t>(dc < 0 ? dc + (1 << category) - 1 : dc), category);
    for (long long i = 1; i < blocks; ++i) bits.Put(0, 1);
    bits.Finish();
    const uint8_t acScan[] = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x00};
    out.insert(out.end(), std::begin(acScan), std::end(acScan));
    for (long long left = blocks; left > 0;) {
        const int run = static_cast<int>(std::min<long long>(left, 32767));
        int n = 0;
        while ((run >> (n + 1)) != 0) ++n;
        bits.Put(static_cast<uint32_t>(n), 4);
        bits.Put(static_cast<uint32_t>(run - (1 << n)), n);
        left -= run;
    }
    bits.Finish();
    out.push_back(0xFF);
    out.push_back(0xD9);
    return out;
}

// Real progressive JPEGs have about ten scans; one of more than the limit, or of more scans than its size
// allows, is refused when its scans pass it, before the rest are decoded. So is the largest picture when
// progressive, in two scans: its coefficients would take 128 MiB of the decoder's working memory.
TEST_F(ImageTest, JpegsPastTheDecodersLimitsAreRefused) {
    const std::vector<uint8_t> small = GreyJpeg(64, 32, 0x60, true);
    // Four passes over the largest picture allow 32 over this one.
    const std::vector<uint8_t> large = GreyJpeg(4096, 2048, 0x60, true);
    const int kOwnScans = 6;
    const std::vector<uint8_t> flat = FlatProgressiveJpeg(64, 32, 0x60);
    const std::vector<uint8_t> largest = FlatProgressiveJpeg(8192, 8192, 0x60);
    static_assert(8192ull * 8192 == kMaxDecodedPixels);
    const struct {
        const std::vector<uint8_t>& jpeg;
        int repeats;
        bool decodes;
    } kCases[] = {
        {small, 0, true},     {small, 64 - kOwnScans, true},      {small, 64 - kOwnScans + 1, false},
        {small, 5000, false}, {large, 32 - kOwnScans + 1, false}, {flat, 0, true},
        {largest, 0, false}};
    for (const auto& c : kCases) {
        Surface decoded;
        EXPECT_EQ(DecodeImage(RepeatLastScan(c.jpeg, c.repeats), decoded), c.decodes)
            << c.repeats << " " << c.jpeg.size();
        if (c.decodes) {
            EXPECT_EQ(decoded.pixels[31 * 64 + 63], 0xFF606060u);
        }
    }
}

}  // namespace
