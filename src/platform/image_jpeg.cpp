// JPEG through libjpeg, with the error manager longjmp-ing back to the guarded function. A file that
// ends early is refused: libjpeg would otherwise pad it with grey and call it a picture.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/image_codec.h"

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool damaged;
};

void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void OnJpegMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (level >= 0) return;
    // Damaged data shows only as warnings; the harmless ones (stray bytes between markers) pass.
    switch (errors->manager.msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
            errors->damaged = true;
            break;
        default:
            break;
    }
}

void OnJpegOutput(j_common_ptr) {}

// The input in pieces as libjpeg asks for them; its end before the picture's is damage, as a cut file.
struct JpegSource {
    jpeg_source_mgr manager;
    ByteReader* input;
    JOCTET buffer[16384];
};

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

boolean FillSource(j_decompress_ptr info) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    size_t n = source->input->Read(source->buffer, sizeof source->buffer);
    if (n == 0) {
        // As libjpeg's own sources do: say so, and end the picture here.
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = n;
    return TRUE;
}

void SkipSource(j_decompress_ptr info, long count) {
    jpeg_source_mgr& manager = *info->src;
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        manager.bytes_in_buffer = 0;
        FillSource(info);
    }
    if (count > 0) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= static_cast<size_t>(count);
    }
}

void UseSource(jpeg_decompress_struct* info, JpegSource* source, ByteReader* input) {
    source->input = input;
    source->manager.init_source = StartSource;
    source->manager.fill_input_buffer = FillSource;
    source->manager.skip_input_data = SkipSource;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = EndSource;
    source->manager.bytes_in_buffer = 0;
    source->manager.next_input_byte = nullptr;
    info->src = &source->manager;
}

// Called as each scan and each row of blocks is read: a file of more scans than any real one, or of more
// scans than its size allows, is refused as soon as its scans pass the limit.
void CountScans(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    const long long scans = decompress->input_scan_number;
    const long long pixels = static_cast<long long>(decompress->image_width) * decompress->image_height;
    if (scans > kMaxJpegScans || scans * pixels > kMaxJpegScanPixels) ERREXIT(info, JERR_BAD_PROGRESSION);
}

void QuietErrors(JpegErrors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    errors.manager.output_message = OnJpegOutput;
    errors.damaged = false;
}

// Starts the decoder on the input and reads its header up to the first scan, as decoding would: false
// when there is none or its frame is beyond the decoders' limits. Runs under the caller's setjmp.
bool StartJpeg(jpeg_decompress_struct* info, JpegSource* source, ByteReader* input,
               jpeg_progress_mgr* progress, ImageSize* frame) {
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = kMaxJpegWorkBytes;
    progress->progress_monitor = CountScans;
    info->progress = progress;
    UseSource(info, source, input);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    if (!DecodableSize(info->image_width, info->image_height)) return false;
    frame->width = static_cast<int>(info->image_width);
    frame->height = static_cast<int>(info->image_height);
    return true;
}

bool ReadJpegHeader(jpeg_decompress_struct* info, JpegErrors* errors, JpegSource* source, ByteReader* input,
                    jpeg_progress_mgr* progress, ImageSize* frame) {
    if (setjmp(errors->jump)) return false;
    return StartJpeg(info, source, input, progress, frame);
}

bool ReadJpeg(jpeg_decompress_struct* info, JpegErrors* errors, JpegSource* source, ByteReader* input,
              jpeg_progress_mgr* progress, FrameCheck* check, Surface* decoded, std::vector<uint8_t>* row) {
    if (setjmp(errors->jump)) return false;
    ImageSize frame;
    if (!StartJpeg(info, source, input, progress, &frame)) return false;
    if (check) {
        check->frame = frame;
        if (frame != check->counted) return false;
    }
    bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(info);
    int channels = info->output_components;
    if (channels != (cmyk ? 4 : 3)) return false;
    int width = static_cast<int>(info->output_width);
    decoded->width = width;
    decoded->height = static_cast<int>(info->output_height);
    decoded->hasAlpha = false;
    decoded->pixels.assign(static_cast<size_t>(width) * decoded->height, 0xFF000000u);
    row->resize(static_cast<size_t>(width) * channels);
    while (info->output_scanline < info->output_height) {
        int y = static_cast<int>(info->output_scanline);
        JSAMPROW rowPointer = row->data();
        if (jpeg_read_scanlines(info, &rowPointer, 1) != 1) return false;
        uint32_t* out = decoded->Row(y);
        const uint8_t* in = row->data();
        for (int x = 0; x < width; ++x, in += channels) {
            uint32_t r = in[0], g = in[1], b = in[2];
            if (cmyk) {
                // Adobe writes CMYK inverted, so each channel times K is already the colour.
                uint32_t k = in[3];
                r = r * k / 255;
                g = g * k / 255;
                b = b * k / 255;
            }
            out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
        if (errors->damaged) return false;
    }
    jpeg_finish_decompress(info);
    return !errors->damaged;
}

struct JpegOutput {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool WriteJpeg(jpeg_compress_struct* info, JpegErrors* errors, const Surface* surface, int quality,
               JpegOutput* output, std::vector<uint8_t>* row) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, &output->buffer, &output->size);
    info->image_width = static_cast<JDIMENSION>(surface->width);
    info->image_height = static_cast<JDIMENSION>(surface->height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    row->resize(static_cast<size_t>(surface->width) * 3);
    while (info->next_scanline < info->image_height) {
        const uint32_t* pixels = surface->Row(static_cast<int>(info->next_scanline));
        uint8_t* out = row->data();
        for (int x = 0; x < surface->width; ++x) {
            *out++ = static_cast<uint8_t>(pixels[x] >> 16);
            *out++ = static_cast<uint8_t>(pixels[x] >> 8);
            *out++ = static_cast<uint8_t>(pixels[x]);
        }
        JSAMPROW rowPointer = row->data();
        jpeg_write_scanlines(info, &rowPointer, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

// The decoder's state, its error manager and its source, cleared for one picture.
struct JpegReading {
    jpeg_decompress_struct info;
    JpegErrors errors;
    // A few pieces of input in the source: kept off the stack.
    std::unique_ptr<JpegSource> source = std::make_unique<JpegSource>();
    jpeg_progress_mgr progress{};

    JpegReading() {
        std::memset(&info, 0, sizeof(info));
        QuietErrors(errors);
        info.err = &errors.manager;
    }
    ~JpegReading() { jpeg_destroy_decompress(&info); }
    JpegReading(const JpegReading&) = delete;
    JpegReading& operator=(const JpegReading&) = delete;
};

}  // namespace

bool DecodeJpeg(ByteReader& input, Surface& out, FrameCheck* check) {
    JpegReading reading;
    Surface decoded;
    std::vector<uint8_t> row;
    if (!ReadJpeg(&reading.info, &reading.errors, reading.source.get(), &input, &reading.progress, check,
                  &decoded, &row)) {
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool ReadJpegSize(ByteReader& input, ImageSize& size) {
    JpegReading reading;
    return ReadJpegHeader(&reading.info, &reading.errors, reading.source.get(), &input, &reading.progress,
                          &size);
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, Surface& out) {
    MemoryReader input(bytes.data(), bytes.size());
    return DecodeJpeg(input, out);
}

bool EncodeJpeg(const Surface& surface, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<size_t>(surface.width) * surface.height) {
        return false;
    }
    if (quality < 1) quality = 1;
    if (quality > 100) quality = 100;
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof(info));
    JpegErrors errors;
    QuietErrors(errors);
    info.err = &errors.manager;
    JpegOutput output;
    std::vector<uint8_t> row;
    bool ok = WriteJpeg(&info, &errors, &surface, quality, &output, &row);
    jpeg_destroy_compress(&info);
    if (ok) out.assign(output.buffer, output.buffer + output.size);
    std::free(output.buffer);
    return ok;
}
