/*
 * Font owns a primary FreeType face and, when that face has no kana, a second Japanese face, both
 * set to the style's pixel size; Open must succeed before GlyphFor, since rendering reads
 * primary_. Open takes ascent and line height from the larger of the two faces' metrics. GlyphFor
 * answers from the glyph cache and otherwise calls RenderGlyph, which picks the face holding the
 * codepoint, loads and renders it, converts the bitmap into 8-bit coverage in scratch_ and inserts
 * the result. Even failed renders are cached, so they are not retried.
 */
#include "platform/font.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

const Glyph kEmptyGlyph{};

// The metrics of a face at its current size, in whole pixels.
void FaceExtent(FT_Face face, int& ascent, int& descent) {
    // The metrics are 26.6 fixed point, so adding 63 before the shift rounds up to a whole pixel:
    // an ascender of 1000 (15.625 px) gives 1063 >> 6 = 16. The descender is negative, hence the
    // negation.
    ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
}

bool SetPixelSize(FT_Face face, int size) {
    // A width of 0 takes the same value as the height; FreeType returns 0 on success.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0) return true;
    if (face->num_fixed_sizes <= 0) return false;
    // A bitmap-only face: take the strike nearest the size asked for.
    int best = 0;
    // The comparison is strict, so on a tie the earlier strike wins: strikes of 12 and 16 asked
    // for 14 keep 12.
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (std::abs(face->available_sizes[i].height - size) <
            std::abs(face->available_sizes[best].height - size))
            best = i;
    }
    return FT_Select_Size(face, best) == 0;
}

}  // namespace

// Both faces are owned by this Font, which is why copying is deleted.
Font::~Font() {
    if (fallback_ != nullptr) FT_Done_Face(fallback_);
    if (primary_ != nullptr) FT_Done_Face(primary_);
}

FT_Face Font::OpenFace(const FaceLocation& location) {
    FT_Library library = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, location.path.c_str(), location.index, &face) != 0)
        return nullptr;
    // A face whose size cannot be set is closed here, so a failed OpenFace leaves nothing open.
    if (!SetPixelSize(face, style_.size)) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The transform stays on the face and applies to every later glyph load from it.
    if (style_.italic) {
        FT_Matrix shear = {0x10000, 0x366A, 0, 0x10000};  // about 12 degrees
        FT_Set_Transform(face, &shear, nullptr);
    }
    return face;
}

bool Font::Open(const FaceChoice& faces, const FontStyle& style) {
    style_ = style;
    primary_ = OpenFace(faces.primary);
    // Without the named face the Japanese face becomes the primary one.
    if (primary_ == nullptr && faces.hasJapanese) primary_ = OpenFace(faces.japanese);
    if (primary_ == nullptr) return false;
    // Only the paths are compared, so another face of the same collection file is not opened as a
    // fallback.
    if (!FaceDrawsJapanese(primary_) && faces.hasJapanese && faces.japanese.path != faces.primary.path) {
        fallback_ = OpenFace(faces.japanese);
    }
    int ascent = 0, descent = 0;
    FaceExtent(primary_, ascent, descent);
    if (fallback_ != nullptr) {
        int fallbackAscent = 0, fallbackDescent = 0;
        FaceExtent(fallback_, fallbackAscent, fallbackDescent);
        ascent = std::max(ascent, fallbackAscent);
        descent = std::max(descent, fallbackDescent);
    }
    // Faces with no usable metrics fall back to one em above the baseline and nothing below it.
    if (ascent + descent <= 0) {
        ascent = style_.size;
        descent = 0;
    }
    ascent_ = ascent;
    lineHeight_ = ascent + descent;
    return true;
}

const Glyph& Font::GlyphFor(char32_t codepoint) {
    if (const Glyph* cached = cache_.Find(codepoint)) return *cached;
    const Glyph* rendered = RenderGlyph(codepoint);
    // A failed insert still yields a usable reference, the empty glyph.
    return rendered != nullptr ? *rendered : kEmptyGlyph;
}

const Glyph* Font::RenderGlyph(char32_t codepoint) {
    Glyph glyph;
    // Control characters take no room and draw nothing.
    if (codepoint < 0x20 || codepoint == 0x7F) return cache_.Insert(codepoint, glyph, nullptr, 0);

    FT_Face face = primary_;
    FT_UInt index = FT_Get_Char_Index(primary_, codepoint);
    // Index 0 means the face lacks the glyph; the fallback is used only when it has one, otherwise
    // the primary face's index 0 is loaded.
    if (index == 0 && fallback_ != nullptr) {
        if (FT_UInt fallbackIndex = FT_Get_Char_Index(fallback_, codepoint); fallbackIndex != 0) {
            face = fallback_;
            index = fallbackIndex;
        }
    }
    // Outlines first, so every size is anti-aliased; embedded bitmaps only for bitmap-only faces.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0 &&
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
        return cache_.Insert(codepoint, glyph, nullptr, 0);
    FT_GlyphSlot slot = face->glyph;
    // Bitmap glyphs are already rendered; only outlines need FT_Render_Glyph.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return cache_.Insert(codepoint, glyph, nullptr, 0);

    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is rounded to the nearest pixel: 600 in 26.6 gives 632 >> 6 = 9.
    glyph.advance = static_cast<int16_t>((slot->advance.x + 32) >> 6);
    glyph.left = static_cast<int16_t>(slot->bitmap_left);
    glyph.top = static_cast<int16_t>(slot->bitmap_top);
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    // Other pixel modes keep their advance and offsets but get no coverage.
    if (!gray && !mono) return cache_.Insert(codepoint, glyph, nullptr, 0);

    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    scratch_.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // A negative pitch stores the rows bottom first.
        const int memoryRow = bitmap.pitch < 0 ? height - 1 - row : row;
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(memoryRow) * pitch;
        uint8_t* dst = scratch_.data() + static_cast<size_t>(row) * width;
        for (int x = 0; x < width; ++x) {
            if (mono) {
                // One bit per pixel, most significant first: x = 10 reads byte 1 with mask 0x80 >>
                // 2.
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else if (bitmap.num_grays == 256 || bitmap.num_grays <= 1) {
                dst[x] = src[x];
            } else {
                // Fewer gray levels are stretched to 0..255: with 16 levels, 15 becomes 255 and 8
                // becomes 136.
                dst[x] = static_cast<uint8_t>(std::min(255, src[x] * 255 / (bitmap.num_grays - 1)));
            }
        }
    }
    glyph.width = static_cast<int16_t>(width);
    glyph.height = static_cast<int16_t>(height);
    // scratch_ is reused for every glyph; the row stride passed along equals the width.
    return cache_.Insert(codepoint, glyph, scratch_.data(), width);
}
