// The credits reader on "text/EndText.txt", then the ending drawing its whole scroll.
#include <string>

#include "fuzz_support.h"
#include "platform/image.h"
#include "scenes/ending.h"

namespace {

// Scroll positions drawn: under half the screen's height, so every line is drawn at least twice on its
// way across, whole or cut at an edge. Finer steps draw the same lines again at a cost per input.
constexpr int kScrollStep = 280;

// The reader makes its line entries on first use and keeps them: all of them now, so that no input
// makes any.
void MakeEveryLineEntry() {
    std::string text;
    for (int line = 0; line < kEndLineCapacity; ++line) text += "-\r\n";
    WriteFuzzFile("text/EndText.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    g_Ending->LoadEndText();
}

// The darkening before the scroll and the picture after it show no line of the file: drawn once.
void DrawOtherPhases() {
    Ending_c& ending = *g_Ending;
    ending.phase = 0;
    ending.frameCount = 0;
    DrawEnding();
    UpdateEnding();
    ending.phase = 2;
    ending.frameCount = 0;
    for (int frame = 0; frame < 3; ++frame) {
        UpdateEnding();
        DrawEnding();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    KeepArgumentPathsAbsolute(argc, argv);
    StartFuzzGame();
    WarmGlyphCaches();
    MakeEveryLineEntry();
    DrawOtherPhases();
    EndFuzzInput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzGame();
    WriteFuzzFile("text/EndText.txt", data, size);
    Ending_c& ending = *g_Ending;
    ending.LoadEndText();
    if (ending.lineCount < 0 || ending.lineCount > kEndLineCapacity) FuzzFault("line count out of range");

    ending.phase = 1;
    for (ending.scrollY = kEndingStartScroll; ending.scrollY > 600 - ending.totalHeight - kScrollStep;
         ending.scrollY -= kScrollStep) {
        DrawEnding();
    }
    ReleaseEndPictures();  // the pictures an input's lines named would stay loaded until the next read
    EndFuzzInput();
    return 0;
}
