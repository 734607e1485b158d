// Fonts and text. Strings arrive as code page 932 bytes.
#pragma once

// Registers a TrueType file for this process so that CreateFontToHandle finds its family. 1 on success.
int AddFontResourceExA(const char* path, unsigned int flags, void* reserved);
// A font of the face (registered files first, then installed fonts, then an installed Japanese font).
// size is pixels per em (default 16); the line's top is the y of the draws. thickness and charSet are not
// used; fontType 2 and 18 are both anti-aliased alike, an odd fontType adds an edge of edgeSize pixels.
// reuseHandle: a live font handle to replace, or -1 for a new handle. -1 when no font is found.
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int reuseHandle);
// (x, y) is the top-left of the text; "\n" starts a new line. edgeColor 0 draws no edge; vertical text is
// drawn horizontally. 0, or -1 for an invalid font.
int DrawTextWithFont(int x, int y, const char* text, unsigned int color, int font, unsigned int edgeColor,
                     int vertical);
// printf-style; the formatted text is bounded (output beyond 2047 bytes is cut after a whole character).
int DrawFormattedText(int x, int y, unsigned int color, int font, const char* format, ...);
// Width in pixels of the formatted text as drawn (its widest line); -1 for an invalid font.
int MeasureFormattedTextWidth(int font, const char* format, ...);
// Line height of the font; -1 for an invalid font.
int GetFontLineHeight(int font);
