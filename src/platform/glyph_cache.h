// Rendered glyphs of one font: codepoint -> coverage bitmap and metrics. Storage only grows when a glyph
// is seen for the first time, so drawing a text again allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Glyph {
    uint32_t offset = 0;  // into the coverage pool
    int16_t width = 0;
    int16_t height = 0;
    int16_t left = 0;     // from the pen position to the bitmap's left edge
    int16_t top = 0;      // from the baseline up to the bitmap's top row
    int16_t advance = 0;  // pen movement in pixels
};

class GlyphCache {
public:
    GlyphCache();
    // The cached glyph, or nullptr when the codepoint has not been stored yet.
    const Glyph* Find(char32_t codepoint) const;
    // Stores a glyph with a width x height coverage bitmap (rows packed, width bytes each).
    const Glyph* Insert(char32_t codepoint, Glyph glyph, const uint8_t* coverage, int pitch);
    const uint8_t* Coverage(const Glyph& glyph) const { return pool_.data() + glyph.offset; }
    int Size() const { return static_cast<int>(glyphs_.size()); }

private:
    size_t Slot(char32_t codepoint) const;
    void Grow();

    // Open addressing: keys hold codepoint + 1 (0 marks a free slot), values index glyphs_.
    std::vector<uint32_t> keys_;
    std::vector<int32_t> values_;
    std::vector<Glyph> glyphs_;
    std::vector<uint8_t> pool_;
};
