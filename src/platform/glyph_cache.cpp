/*
 * Caches rendered glyphs in an open-addressing hash table whose keys are codepoint + 1 and whose
 * values index a vector of Glyph metrics, with every coverage bitmap packed into one byte pool at
 * its glyph's offset. Find and Insert both locate a codepoint through Slot. Insert grows the table
 * before it would pass half full, copies the bitmap into the pool, then records the key. Nothing
 * is ever removed, so a glyph's index into glyphs_ and its pool offset stay fixed.
 */
#include "platform/glyph_cache.h"

#include <cstring>
#include <utility>

namespace {
// Must stay a power of two: Slot masks with size - 1, and Grow only doubles.
constexpr size_t kInitialSlots = 512;  // power of two, enough for a screen of kana and ASCII
}

GlyphCache::GlyphCache() : keys_(kInitialSlots, 0), values_(kInitialSlots, -1) {
    glyphs_.reserve(kInitialSlots / 2);
    pool_.reserve(64 * 1024);
}

size_t GlyphCache::Slot(char32_t codepoint) const {
    const size_t mask = keys_.size() - 1;
    // Multiplicative hash; only its low bits survive the mask, e.g. 'A' (65) starts at 65 * 433
    // mod 512 = slot 497 of 512.
    size_t slot = (static_cast<uint32_t>(codepoint) * 2654435761u) & mask;
    while (keys_[slot] != 0 && keys_[slot] != static_cast<uint32_t>(codepoint) + 1) slot = (slot + 1) & mask;
    return slot;
}

const Glyph* GlyphCache::Find(char32_t codepoint) const {
    size_t slot = Slot(codepoint);
    // A free slot means the codepoint was never inserted.
    return keys_[slot] == 0 ? nullptr : &glyphs_[values_[slot]];
}

void GlyphCache::Grow() {
    std::vector<uint32_t> oldKeys = std::move(keys_);
    std::vector<int32_t> oldValues = std::move(values_);
    // Slot reads keys_, so the new, empty, doubled arrays must be in place before any key is
    // re-placed.
    keys_.assign(oldKeys.size() * 2, 0);
    values_.assign(oldValues.size() * 2, -1);
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] == 0) continue;
        size_t slot = Slot(oldKeys[i] - 1);
        keys_[slot] = oldKeys[i];
        // Values carry over unchanged because glyphs_ itself is not moved.
        values_[slot] = oldValues[i];
    }
}

const Glyph* GlyphCache::Insert(char32_t codepoint, Glyph glyph, const uint8_t* coverage, int pitch) {
    if (const Glyph* existing = Find(codepoint)) return existing;
    // Keep the table at most half full so probes stay short.
    if ((glyphs_.size() + 1) * 2 > keys_.size()) Grow();
    glyph.offset = static_cast<uint32_t>(pool_.size());
    const size_t rowBytes = static_cast<size_t>(glyph.width);
    // Rows are stored width bytes apart, dropping any padding the caller's pitch had.
    pool_.resize(pool_.size() + rowBytes * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        std::memcpy(pool_.data() + glyph.offset + row * rowBytes,
                    coverage + static_cast<ptrdiff_t>(row) * pitch, rowBytes);
    }
    // Probed only after a possible Grow, since growing moves every slot.
    size_t slot = Slot(codepoint);
    keys_[slot] = static_cast<uint32_t>(codepoint) + 1;
    values_[slot] = static_cast<int32_t>(glyphs_.size());
    glyphs_.push_back(glyph);
    return &glyphs_.back();
}
