/*
 * AddFontResourceExA opens each face of a font file, gathers its family names from FreeType and
 * the name table, and appends those with any name to a process-wide registry; FindRegisteredFace
 * searches it case-insensitively. A path already registered returns 1 without adding anything, and
 * the registry only grows.
 */
#include "platform/font_registry.h"

#include "platform/cp932.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <vector>

#include "platform/file_access.h"
#include "platform/font_library.h"
#include "platform/text.h"

namespace {

struct RegisteredFace {
    FaceLocation location;
    std::vector<std::string> families;  // UTF-8, every language the file names
    bool regular = true;
};

std::vector<RegisteredFace>& Registry() {
    // The static is built on first call and lives for the process.
    static std::vector<RegisteredFace> registry;
    return registry;
}

// Windows platform names are UTF-16 big-endian.
std::string Utf16BeToUtf8(const FT_Byte* bytes, FT_UInt length) {
    std::string out;
    // Bytes are read in pairs and an odd last byte is dropped.
    for (FT_UInt i = 0; i + 1 < length; i += 2) {
        char32_t unit = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
        // A high surrogate followed by a low one becomes one codepoint: D83D DE00 gives 0x1F600.
        // An unpaired unit reaches AppendUtf8 unchanged.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
            char32_t low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, unit);
    }
    return out;
}

void AddFamily(std::vector<std::string>& families, const std::string& name) {
    // Empty names and names differing only in ASCII case from one already held are not added.
    if (name.empty()) return;
    for (const std::string& known : families) {
        if (SameFaceName(known, name)) return;
    }
    families.push_back(name);
}

// The family names (name ids 1 and 16) of every language, besides FreeType's own family name.
std::vector<std::string> FamilyNames(FT_Face face) {
    std::vector<std::string> families;
    if (face->family_name != nullptr) AddFamily(families, face->family_name);
    FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
        if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY) continue;
        if (name.platform_id == TT_PLATFORM_MICROSOFT &&
            (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4)) {
            AddFamily(families, Utf16BeToUtf8(name.string, name.string_len));
        } else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN) {
            std::string ascii;
            for (FT_UInt k = 0; k < name.string_len; ++k) {
                // Bytes above 0x7F are dropped, keeping only the ASCII part of a Mac Roman name.
                if (name.string[k] < 0x80) ascii += static_cast<char>(name.string[k]);
            }
            AddFamily(families, ascii);
        }
    }
    return families;
}

}  // namespace

int AddFontResourceExA(const char* path, unsigned int /*flags*/, void* /*reserved*/) {
    if (path == nullptr) return 0;
    // Windows reads the file itself, so no archive lookup here.
    std::string diskPath = ResolveDiskPath(path);
    FT_Library library = FreeTypeLibrary();
    // A path that resolves to nothing, or no FreeType, registers nothing.
    if (diskPath.empty() || library == nullptr) return 0;
    for (const RegisteredFace& known : Registry()) {
        if (known.location.path == diskPath) return 1;
    }
    int added = 0;
    FT_Long faceCount = 1;
    // faceCount starts at 1 and becomes num_faces after the first face opens, so the loop covers
    // each face of a collection. A face that fails to open ends the loop, and faces already added
    // stay.
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, diskPath.c_str(), index, &face) != 0) break;
        faceCount = face->num_faces;
        RegisteredFace entry;
        entry.location = {diskPath, static_cast<int>(index)};
        entry.families = FamilyNames(face);
        entry.regular = (face->style_flags & (FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC)) == 0;
        FT_Done_Face(face);
        // Faces without any family name are skipped and do not count as added.
        if (entry.families.empty()) continue;
        Registry().push_back(std::move(entry));
        ++added;
    }
    return added > 0 ? 1 : 0;
}

bool FindRegisteredFace(const std::string& family, FaceLocation& out) {
    const RegisteredFace* found = nullptr;
    for (const RegisteredFace& entry : Registry()) {
        for (const std::string& name : entry.families) {
            if (!SameFaceName(name, family)) continue;
            // The first match is kept unless it is bold or italic and a later one is regular;
            // among regular faces the earliest registered wins.
            if (found == nullptr || (!found->regular && entry.regular)) found = &entry;
        }
    }
    if (found == nullptr) return false;
    out = found->location;
    return true;
}
