// The ending: the frozen play screen darkens, the credits scroll, a closing picture fades in.
#pragma once

constexpr int kEndLineCapacity = 256;  // entries read from the credits file, the rest is ignored
constexpr int kEndLineBytes = 1024;    // a line's bytes and its zero
constexpr int kEndingStartScroll = 720;
// What the credits' pictures may take together, decoded at four bytes a pixel; lines naming the same
// picture count it once. Pictures past it are left out with a message.
constexpr long long kEndPictureBudget = 32LL << 20;

// One entry of the credits: a line of text, or a picture whose path is the text.
struct EndLine {
    char text[kEndLineBytes] = {};
    int x = 0;
    int y = 0;  // from the top of the credits
    int big = 0;
    int isImage = 0;
    int image = -1;
};

// Entries 0..lineCount-1 of g_Ending; kept for the whole run and reused when the file is read again.
extern EndLine* g_EndLines[kEndLineCapacity];

// Releases every entry's picture (each shared handle once) and leaves the entries without one.
void ReleaseEndPictures();

class Ending_c {
public:
    // Reads the credits and the closing picture.
    Ending_c();

    // Reads "text/EndText.txt" into g_EndLines; sets lineCount and totalHeight.
    void LoadEndText();

    int musicVolume = 255;
    int frameCount = 0;
    int scrollY = 0;
    int totalHeight = 0;
    int endImage = -1;
    int lineCount = 0;
    int phase = 0;  // 0 darkening, 1 scrolling, 2 closing
};

extern Ending_c* g_Ending;

// One frame of the ending; 1 when it is over: Z or Return on the closing picture once it stands in full.
// The title music's volume is back at 255 then.
int UpdateEnding();
void DrawEnding();
