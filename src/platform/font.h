// One font handle's faces at one pixel size, with its glyph cache.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/font_library.h"
#include "platform/font_lookup.h"
#include "platform/glyph_cache.h"

struct FontStyle {
    int size = 16;  // pixels per em
    bool italic = false;
    int edgeSize = 0;  // 0: no edge
};

class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Open(const FaceChoice& faces, const FontStyle& style);
    // The glyph for a codepoint, rendered on first use; never nullptr.
    const Glyph& GlyphFor(char32_t codepoint);
    const uint8_t* Coverage(const Glyph& glyph) const { return cache_.Coverage(glyph); }

    int Ascent() const { return ascent_; }
    int LineHeight() const { return lineHeight_; }
    int EdgeSize() const { return style_.edgeSize; }
    int CachedGlyphCount() const { return cache_.Size(); }

private:
    FT_Face OpenFace(const FaceLocation& location);
    const Glyph* RenderGlyph(char32_t codepoint);

    FT_Face primary_ = nullptr;
    FT_Face fallback_ = nullptr;  // Japanese glyphs the primary face lacks
    FontStyle style_;
    int ascent_ = 0;
    int lineHeight_ = 0;
    GlyphCache cache_;
    std::vector<uint8_t> scratch_;  // a glyph converted to 8-bit coverage, top row first
};
