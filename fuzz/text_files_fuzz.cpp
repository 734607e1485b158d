// The text files reader on one file, then the message window typing every page of it to its end.
#include "fuzz_support.h"
#include "scenes/message_window.h"
#include "scenes/text_files.h"
#include "system/game_globals.h"

namespace {

// Two frames a character: a full page of 16 lines of 127 bytes, with room to spare.
constexpr int kFramesPerPage = 16 * 128 * 2 + 64;
constexpr int kSlot = 0;
// The window draws its page every frame; one frame in so many reaches the screen, the others only lay
// out their text.
constexpr int kDrawEvery = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    KeepArgumentPathsAbsolute(argc, argv);
    StartFuzzGame();
    WarmGlyphCaches();
    DrawToScreen(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzGame();
    WriteFuzzFile("fuzz_text.txt", data, size);
    LoadTextFile(kSlot, "fuzz_text.txt");
    // The current stage's own text is what the window types for kind -1.
    g_Stage = kSlot;
    for (int page = 0; page < kTextPageCount; ++page) {
        ResetMessageQueue();
        AddMessagePage(page, -1);
        int frames = 0;
        while (g_MessageQueue[0] != -1 && frames < kFramesPerPage) {
            DrawToScreen(frames % kDrawEvery == 0);
            UpdateMessageWindow();
            ++frames;
        }
        if (g_MessageQueue[0] != -1) FuzzFault("a page was not typed to its end");
    }
    DrawToScreen(true);
    ResetMessageQueue();
    g_TextLock = 0;
    EndFuzzInput();
    return 0;
}
