// Font handles and text measuring.
#include "platform/text.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/cp932.h"
#include "platform/handles.h"
#include "platform/font_table.h"
#include "platform/text_format.h"

namespace {

// A size of 0 or less becomes 16 and a size over 400 becomes 400; an edge size of 0 or less
// becomes 1 and one over 4 becomes 4.
constexpr int kDefaultFontSize = 16;
constexpr int kMaxFontSize = 400;
constexpr int kMaxEdgeSize = 4;
constexpr int kFontTypeEdgeBit = 1;

// Released slots stay empty, so a stale handle never names a newer font.
std::vector<std::unique_ptr<Font>>& FontTable() {
    // A handle's index is its slot here. New fonts are only appended, and a slot is only refilled
    // through reuseHandle, which needs a live font in it.
    static std::vector<std::unique_ptr<Font>> table;
    return table;
}

// Widest line of the text in pixels; "\n" starts a new line.
int MeasureText(Font& font, const char* text) {
    // width restarts at each "\n" while widest keeps the longest line. With every advance 8,
    // "ab\ncde" gives 16, then 24, so the result is 24. The loop ends when the decoder returns 0.
    int widest = 0, width = 0;
    size_t pos = 0;
    while (char32_t c = DecodeCp932Char(text, &pos)) {
        if (c == U'\n') {
            width = 0;
            continue;
        }
        width += font.GlyphFor(c).advance;
        if (width > widest) widest = width;
    }
    return widest;
}

}  // namespace

// Gives null for a handle of another kind, an index past the table, or a released slot.
Font* LookupFont(int handle) {
    if (!HandleIsKind(handle, HandleKind::kFont)) return nullptr;
    auto& table = FontTable();
    size_t index = static_cast<size_t>(HandleIndex(handle));
    return index < table.size() ? table[index].get() : nullptr;
}

int FontSlotCount() { return static_cast<int>(FontTable().size()); }

int CreateFontToHandle(const char* face, int size, int /*thickness*/, int fontType, int /*charSet*/,
                       int edgeSize, int italic, int reuseHandle) {
    FontStyle style;
    style.size = size <= 0 ? kDefaultFontSize : (size > kMaxFontSize ? kMaxFontSize : size);
    style.italic = italic != 0;
    // Only a non-negative odd fontType gets an edge. fontType 1 and 3 do, 2 does not, and -1 does
    // not even though its low bit is set.
    if (fontType >= 0 && (fontType & kFontTypeEdgeBit) != 0) {
        style.edgeSize = edgeSize <= 0 ? 1 : (edgeSize > kMaxEdgeSize ? kMaxEdgeSize : edgeSize);
    }
    FaceChoice faces;
    // The font is opened before the table is touched, so a failure here leaves the table and any
    // font named by reuseHandle unchanged.
    if (!ChooseFaces(Cp932ToUtf8(face), faces)) return -1;
    auto font = std::make_unique<Font>();
    if (!font->Open(faces, style)) return -1;

    auto& table = FontTable();
    // Moving the new font into the slot destroys the old one, and the caller keeps the same
    // handle.
    if (LookupFont(reuseHandle) != nullptr) {
        table[HandleIndex(reuseHandle)] = std::move(font);
        return reuseHandle;
    }
    // This keeps every index at or below 2^kHandleIndexBits - 2, so the all-ones index is never
    // handed out.
    if (table.size() >= (1u << kHandleIndexBits) - 1) return -1;
    table.push_back(std::move(font));
    return MakeHandle(HandleKind::kFont, static_cast<int>(table.size() - 1));
}

int MeasureFormattedTextWidth(int font, const char* format, ...) {
    Font* found = LookupFont(font);
    if (found == nullptr || format == nullptr) return -1;
    // Text longer than the buffer is cut rather than refused, so only a failed format gives -1.
    char text[kFormattedTextCapacity];
    va_list args;
    va_start(args, format);
    bool ok = FormatBoundedText(text, sizeof text, format, args);
    va_end(args);
    return ok ? MeasureText(*found, text) : -1;
}

int GetFontLineHeight(int font) {
    Font* found = LookupFont(font);
    return found != nullptr ? found->LineHeight() : -1;
}

int ReleaseFont(int handle) {
    if (LookupFont(handle) == nullptr) return -1;
    // The slot is emptied rather than erased, so the indices of later fonts do not shift.
    FontTable()[HandleIndex(handle)].reset();
    return 0;
}

void ReleaseAllFonts() {
    // Clearing empties every slot, so new handles start again from index 0. The fonts are
    // destroyed before the FreeType library is shut down.
    FontTable().clear();
    ShutdownFreeTypeLibrary();
}
