/*
 * Turns UTF-8 text into coverage masks through the platform drawing kit, then colours and thickens
 * them. RenderTextMask converts the text to CP932, gets a cached font handle, and draws white text
 * on a black offscreen image with a 2-pixel margin. It then reads the red channel back as alpha
 * and restores the previous draw target. The other functions build on that mask. The margin is why
 * DrawText and DrawTextCentred blit 2 pixels up and left, and why DrawTextCentred subtracts 4 from
 * the width it returns.
 */
#include "text_art.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/text.h"
#include "output.h"

const char* const kLabelFace = "IPAPGothic";

namespace {

// The kit takes code page 932 bytes.
std::string ToCp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    // If the converter cannot be opened, the UTF-8 bytes are passed through unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    // CP932 needs no more bytes than UTF-8 for the same characters, so twice the input size plus 4
    // leaves room to spare.
    std::vector<char> out(utf8.size() * 2 + 4);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // Only the bytes iconv wrote are kept: the buffer size minus what is left.
    return std::string(out.data(), out.size() - outLeft);
}

int FontFor(const char* face, int size, int fontType) {
    // Handles are cached by face, size and type, negative ones included, so a font that failed to
    // load is not requested again.
    static std::map<std::tuple<std::string, int, int>, int> fonts;
    auto key = std::make_tuple(std::string(face), size, fontType);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    int handle = CreateFontToHandle(face, size, -1, fontType, -1, -1, 0, -1);
    fonts[key] = handle;
    return handle;
}

}  // namespace

Canvas RenderTextMask(const std::string& utf8, const char* face, int size, int fontType) {
    std::string text = ToCp932(utf8);
    int font = FontFor(face, size, fontType);
    if (font < 0) {
        ReportFailure(utf8, "no font to draw this text");
        return Canvas();
    }
    int width = MeasureFormattedTextWidth(font, "%s", text.c_str());
    int height = GetFontLineHeight(font);
    if (width <= 0 || height <= 0) {
        ReportFailure(utf8, "the text measures empty");
        return Canvas();
    }
    // Drawn white on an opaque black image: the red channel is the coverage, whatever the alpha rules.
    int image = CreateDrawableImage(width + 4, height + 4, 0);
    if (image < 0) return Canvas();
    int previous = CurrentDrawTarget();
    SelectDrawTarget(image);
    // With no blending, the rectangle and the text overwrite pixels directly, so the red channel
    // holds exactly the glyph coverage.
    SelectBlendMode(kBlendNone, 255);
    DrawRectShape(0, 0, width + 4, height + 4, PackColor(0, 0, 0), 1);
    DrawTextWithFont(2, 2, text.c_str(), PackColor(255, 255, 255), font, 0, 0);
    SelectDrawTarget(previous);
    Canvas mask(width + 4, height + 4);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            unsigned int p = ReadImagePixel(image, x, y);
            // Bits 16 to 23 of the packed pixel are the red channel; the coverage becomes alpha on
            // a white pixel.
            int coverage = int((p >> 16) & 255);
            if (coverage) mask.Set(x, y, Color{255, 255, 255, double(coverage)});
        }
    ReleaseImageHandle(image, 0);
    return mask;
}

Canvas RenderTextGradient(const std::string& utf8, const char* face, int size, const Color& top,
                          const Color& bottom, int fontType) {
    Canvas mask = RenderTextMask(utf8, face, size, fontType);
    for (int y = 0; y < mask.height(); ++y) {
        // The blend runs from 0 on the top row to 1 on the bottom row; a single-row mask uses the
        // top colour.
        Color c = Mix(top, bottom, mask.height() > 1 ? double(y) / (mask.height() - 1) : 0);
        for (int x = 0; x < mask.width(); ++x) {
            double a = mask.Get(x, y).a;
            // The colour's own alpha is scaled by coverage: alpha 255 with coverage 128 gives 128.
            mask.Set(x, y, c.WithAlpha(c.a * a / 255.0));
        }
    }
    return mask;
}

void DrawText(Canvas& canvas, int x, int y, const std::string& utf8, const char* face, int size,
              const Color& color, int fontType) {
    Canvas text = RenderTextGradient(utf8, face, size, color, color, fontType);
    // Subtracting 2 cancels the mask's margin, so (x, y) is the top-left of the line box.
    canvas.Blit(text, x - 2, y - 2);
}

int DrawTextCentred(Canvas& canvas, int cx, int y, const std::string& utf8, const char* face, int size,
                    const Color& color, int fontType) {
    Canvas text = RenderTextGradient(utf8, face, size, color, color, fontType);
    canvas.Blit(text, cx - text.width() / 2, y - 2);
    return text.width() - 4;
}

Canvas Dilated(const Canvas& mask, int radius, const Color& color) {
    // The output grows by radius on each side, so the thickened shape is never clipped.
    Canvas out(mask.width() + 2 * radius, mask.height() + 2 * radius);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            double best = 0;
            for (int j = -radius; j <= radius; ++j)
                for (int i = -radius; i <= radius; ++i) {
                    double d = std::sqrt(double(i * i + j * j));
                    // Only offsets within a disc of radius + 0.5 count; the rim between radius -
                    // 0.5 and radius + 0.5 is weighted down to soften the edge. Example: radius 2
                    // and offset (2, 1) give d = 2.236 and a weight of 0.264.
                    if (d > radius + 0.5) continue;
                    double a = mask.Alpha(x - radius + i, y - radius + j);
                    if (d > radius - 0.5) a *= radius + 0.5 - d;
                    best = std::max(best, a);
                }
            if (best > 0) out.Set(x, y, color.WithAlpha(color.a * best / 255.0));
        }
    return out;
}
