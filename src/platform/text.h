// Fonts and text. Strings arrive as code page 932 bytes.
#pragma once

// Registers a TrueType file for this process so that CreateFontToHandle finds its family. 1 on success.
int AddFontResourceExA(const char* path, unsigned int flags, void* reserved);
// A font of the face (registered files first, then installed fonts, then an installed Japanese font).
// thickness, charSet, edgeSize, reuseHandle: -1 default. fontType: 2 anti-aliased, 18 anti-aliased bold-ish.
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int reuseHandle);
int DrawTextWithFont(int x, int y, const char* text, unsigned int color, int font, unsigned int edgeColor,
                     int vertical);
// printf-style; the formatted text is bounded (longer output is cut).
int DrawFormattedText(int x, int y, unsigned int color, int font, const char* format, ...);
// Width in pixels of the formatted text; -1 for an invalid font.
int MeasureFormattedTextWidth(int font, const char* format, ...);
// Line height of the font; -1 for an invalid font.
int GetFontLineHeight(int font);
