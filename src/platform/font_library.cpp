/*
 * Keeps one process-wide FreeType library, started lazily, plus helpers for kana coverage and
 * face-name comparison.
 */
#include "platform/font_library.h"

#include <cctype>

namespace {
FT_Library g_library = nullptr;
}

FT_Library FreeTypeLibrary() {
    // A failed start leaves the library null, so the next call tries again.
    if (g_library == nullptr && FT_Init_FreeType(&g_library) != 0) g_library = nullptr;
    return g_library;
}

void ShutdownFreeTypeLibrary() {
    if (g_library != nullptr) FT_Done_FreeType(g_library);
    g_library = nullptr;
}

bool FaceDrawsJapanese(FT_Face face) {
    return face != nullptr && FT_Get_Char_Index(face, 0x3042) != 0 && FT_Get_Char_Index(face, 0x30A2) != 0;
}

bool SameFaceName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
