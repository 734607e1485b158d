// The FreeType library shared by the font registry and the fonts.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// Started on first use; nullptr when FreeType cannot start.
FT_Library FreeTypeLibrary();
// Closes FreeType; only once no face is open any more.
void ShutdownFreeTypeLibrary();

// True when the face has glyphs for hiragana and katakana, the test for "can draw Japanese".
bool FaceDrawsJapanese(FT_Face face);
// ASCII case-insensitive equality, the way Windows compares face names.
bool SameFaceName(const std::string& a, const std::string& b);
