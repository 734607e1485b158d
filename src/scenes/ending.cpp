#include "scenes/ending.h"

#include <cstdio>
#include <cstring>

#include "objects/rain.h"
#include "platform/draw.h"
#include "platform/file.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "system/key.h"
#include "system/resources.h"

EndLine* g_EndLines[kEndLineCapacity] = {};
Ending_c* g_Ending = nullptr;

namespace {

constexpr int kLineHeight = 50;
constexpr int kBigLineHeight = 65;
constexpr int kDarkeningEnd = 150;
constexpr int kDarkeningStep = 2;
constexpr int kShadeAlpha = 150;
constexpr int kPictureFadeFrames = 60;
// The closing phase counts on for as long as it is shown; the count stops well before it could wrap.
constexpr int kFrameCountLimit = 1 << 30;

enum class Align { kLeft, kCentre, kRight };

// Takes the directives off the front of the line: "#B" big, "#C" / "#L" / "#R" alignment, "#I" picture;
// any other letter is dropped without effect. Returns the rest of the line.
const char* TakeDirectives(const char* line, Align& align, int& big, int& isImage) {
    while (line[0] == '#') {
        // A lone "#" at the end has no letter to take with it.
        if (line[1] == '\0') return line + 1;
        switch (line[1]) {
            case 'B':
                big = 1;
                break;
            case 'C':
                align = Align::kCentre;
                break;
            case 'L':
                align = Align::kLeft;
                break;
            case 'R':
                align = Align::kRight;
                break;
            case 'I':
                isImage = 1;
                break;
            default:
                break;
        }
        line += 2;
    }
    return line;
}

// Z or Return pressed in this frame: the player's way out of the closing picture.
bool LeaveKeyPressed() {
    CKey* key = CKey::GetInstance();
    return IsPressFrame(key->Z) || IsPressFrame(key->count[kKeyReturn]);
}

// The title music's volume and the fade's start are given back, so a later ending plays like this one.
void RestoreMusicVolume(Ending_c& ending) {
    ending.musicVolume = 255;
    SetSoundHandleVolume(ending.musicVolume, g_BgmTitle);
}

// A picture named by an earlier line of the same read is not decoded again: that line's handle (or its
// failure) is taken over. True when there was one.
bool TakeEarlierPicture(int lineIndex, EndLine& entry) {
    for (int i = 0; i < lineIndex; ++i) {
        const EndLine& earlier = *g_EndLines[i];
        if (earlier.isImage == 1 && std::strcmp(earlier.text, entry.text) == 0) {
            entry.image = earlier.image;
            return true;
        }
    }
    return false;
}

void ShadeScreen(int alpha) {
    SelectBlendMode(kBlendAlpha, alpha);
    DrawRectShape(0, 0, 800, 600, PackColor(0, 0, 0), 1);
    SelectBlendMode(kBlendNone, 255);
}

}  // namespace

Ending_c::Ending_c() {
    g_FinalTriggerFired = 0;
    frameCount = 0;
    phase = 0;
    musicVolume = 255;
    lineCount = 0;
    LoadEndText();
    endImage = LoadImageFile("image/EndImg.png", 0);
}

void Ending_c::LoadEndText() {
    // The pictures of an earlier read go with the entries they belonged to.
    ReleaseEndPictures();
    lineCount = 0;
    int height = 0;
    long long pictureBytes = 0;
    int picturesLeftOut = 0;
    const char* firstLeftOut = nullptr;
    // A missing file gives a null handle, which reads as at its end.
    const int file = OpenFileForReading("text/EndText.txt", 0);
    char buffer[kEndLineBytes];
    while (lineCount < kEndLineCapacity && IsFileAtEnd(file) == 0) {
        // A longer line keeps its first kEndLineBytes - 1 bytes; the reader skips the rest.
        if (ReadTextLine(buffer, kEndLineBytes, file) < 0) break;
        if (g_EndLines[lineCount] == nullptr) g_EndLines[lineCount] = new EndLine();
        EndLine& entry = *g_EndLines[lineCount];
        entry = EndLine();

        Align align = Align::kLeft;
        const char* rest = TakeDirectives(buffer, align, entry.big, entry.isImage);
        std::memmove(entry.text, rest, std::strlen(rest) + 1);
        entry.y = height;
        if (entry.isImage == 1) {
            entry.big = 0;
            entry.x = align == Align::kCentre ? 300 : align == Align::kRight ? 600 : 50;
            // A picture that cannot be read keeps -1 and draws nothing; one that would take the credits
            // past their budget is left out.
            if (!TakeEarlierPicture(lineCount, entry)) {
                int width = 0;
                int picHeight = 0;
                if (ReadImageFileSize(entry.text, &width, &picHeight) == 0) {
                    const long long bytes = 4LL * width * picHeight;
                    if (pictureBytes + bytes <= kEndPictureBudget) {
                        entry.image = LoadImageFile(entry.text, 0);
                        if (entry.image != -1) pictureBytes += bytes;
                    } else {
                        if (picturesLeftOut++ == 0) firstLeftOut = entry.text;
                    }
                }
            }
        } else {
            const int font = entry.big == 1 ? g_Font50 : g_Font40;
            int width = MeasureFormattedTextWidth(font, "%s", entry.text);
            if (width < 0) width = 0;
            entry.x = align == Align::kCentre ? 400 - width / 2 : align == Align::kRight ? 800 - width : 50;
            height += entry.big == 1 ? kBigLineHeight : kLineHeight;
        }
        ++lineCount;
    }
    totalHeight = height + 600;
    if (file != 0) ReleaseAnyHandle(file);
    if (picturesLeftOut > 0) {
        std::fprintf(stderr,
                     "miltafone: text/EndText.txt: the credits' pictures would take more than %lld MiB; %d "
                     "picture(s) left out, the first %s\n",
                     kEndPictureBudget >> 20, picturesLeftOut, firstLeftOut);
    }
}

void ReleaseEndPictures() {
    for (int i = 0; i < kEndLineCapacity && g_EndLines[i] != nullptr; ++i) {
        EndLine& entry = *g_EndLines[i];
        if (entry.image == -1) continue;
        // Lines naming the same picture share one handle: it is released with its last holder.
        bool shared = false;
        for (int j = i + 1; j < kEndLineCapacity && g_EndLines[j] != nullptr && !shared; ++j) {
            shared = g_EndLines[j]->image == entry.image;
        }
        if (!shared) ReleaseImageHandle(entry.image);
        entry.image = -1;
    }
}

int UpdateEnding() {
    Ending_c* ending = g_Ending;
    if (ending == nullptr) return 0;
    // The picture shown in full by the last frame; not so in the frame a skip key brings it.
    const bool pictureShown = ending->phase == 2 && ending->frameCount >= kPictureFadeFrames;
    if (IsKeyHeld(kKeyReturn) == 1 || IsKeyHeld(kKeyEscape) == 1) ending->phase = 2;

    switch (ending->phase) {
        case 0:
            if (ending->frameCount >= kDarkeningEnd) {
                ending->frameCount = 0;
                ending->phase = 1;
            }
            ending->frameCount += kDarkeningStep;
            break;
        case 1:
            ending->scrollY -= 1;
            // The last line has left the top of the screen.
            if (ending->scrollY <= 600 - ending->totalHeight) {
                ending->frameCount = 0;
                ending->phase = 2;
            }
            break;
        case 2:
            if (ending->musicVolume > 0) --ending->musicVolume;
            SetSoundHandleVolume(ending->musicVolume, g_BgmTitle);
            if (ending->frameCount < kFrameCountLimit) ++ending->frameCount;
            if (pictureShown && LeaveKeyPressed()) {
                RestoreMusicVolume(*ending);
                return 1;
            }
            break;
        default:
            break;
    }
    return 0;
}

void DrawEnding() {
    SelectBlendMode(kBlendNone, 255);
    const Ending_c* ending = g_Ending;
    if (ending == nullptr) return;
    switch (ending->phase) {
        case 0:
            ShadeScreen(ending->frameCount);
            break;
        case 1: {
            ShadeScreen(kShadeAlpha);
            const unsigned int white = PackColor(255, 255, 255);
            for (int i = 0; i < ending->lineCount && i < kEndLineCapacity; ++i) {
                const EndLine* line = g_EndLines[i];
                if (line == nullptr) continue;
                const int y = line->y + ending->scrollY;
                if (line->isImage == 1) {
                    if (line->image != -1) DrawImageAt(line->x, y, line->image, 1);
                } else {
                    DrawTextWithFont(line->x, y, line->text, white, line->big == 1 ? g_Font50 : g_Font40, 0,
                                     0);
                }
            }
            break;
        }
        case 2:
            ShadeScreen(kShadeAlpha);
            if (ending->frameCount < kPictureFadeFrames) {
                SelectBlendMode(kBlendAlpha,
                                static_cast<int>(ending->frameCount * 255.0 / kPictureFadeFrames));
                DrawImageAt(0, 0, ending->endImage, 1);
                SelectBlendMode(kBlendNone, 255);
            } else {
                DrawImageAt(0, 0, ending->endImage, 1);
            }
            break;
        default:
            break;
    }
}
