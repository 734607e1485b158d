// A kit program for the real-window test: shows a two-colour picture (left half red, right half blue),
// reports mouse, buttons and held keys as the kit reads them. Its pacing is read from the frame log
// run-window-tests preloads. Built against the SDL backend.
#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "platform/surface.h"

namespace {

void PaintHalves() {
    Surface& picture = BackBuffer();
    for (int y = 0; y < picture.height; ++y) {
        uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.width; ++x) row[x] = x < picture.width / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    }
}

}  // namespace

// Loads each sound named on the command line, starts it four times on its three buffers, and reports.
void ProbeSounds(int count, char** paths) {
    for (int i = 0; i < count; ++i) {
        int handle = LoadSoundFile(paths[i], 3, -1);
        if (handle == -1) {
            std::printf("sound %s failed\n", paths[i]);
            continue;
        }
        SetSoundHandleVolume(300, handle);
        for (int start = 0; start < 4; ++start) StartSoundPlayback(handle, kPlayLoop, 1);
        int playing = IsSoundPlaying(handle);
        StopSoundPlayback(handle);
        std::printf("sound %s loaded playing %d stopped %d\n", paths[i], playing, IsSoundPlaying(handle));
    }
}

int main(int argc, char** argv) {
    ConfigureScreenMode(800, 600, 32, 60);
    // The game's title as code page 932 bytes, as the game hands it over.
    SetWindowCaption(
        "\x83\x7e\x83\x8b\x83\x5e\x83\x74\x83\x48\x81\x5b\x83\x6c"
        "ver1.01 probe");
    ChangeWindowMode(1);
    if (InitializeLibrary() != 0) {
        std::printf("init failed\n");
        return 1;
    }
    SetWindowResizable(1, 1);
    EnableFileDrop(1);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("clock %u\n", timeGetTime());
    ProbeSounds(argc - 1, argv + 1);
    std::printf("ready\n");

    int lastX = -1, lastY = -1, lastButtons = -1;
    char lastKeys[256] = {};
    while (PumpWindowMessages() == 0) {
        int x = 0, y = 0;
        ReadMousePosition(&x, &y);
        int buttons = ReadMouseButtons();
        if (x != lastX || y != lastY || buttons != lastButtons) {
            std::printf("mouse %d %d %d\n", x, y, buttons);
            lastX = x, lastY = y, lastButtons = buttons;
        }
        char keys[256];
        ReadKeyboardState(keys);
        for (int code = 0; code < 256; ++code) {
            if (keys[code] != lastKeys[code])
                std::printf("key 0x%02X %s\n", code, keys[code] ? "down" : "up");
        }
        std::memcpy(lastKeys, keys, sizeof keys);

        ClearDrawTarget();
        PaintHalves();
        if (PresentFrame() != 0) break;
    }
    std::printf("closed\n");
    ShutdownLibrary();
    // The kit starts again after a shutdown, and frames fail once it is down.
    bool downFails = PresentFrame() != 0 && PumpWindowMessages() != 0;
    bool reopened = InitializeLibrary() == 0 && PumpWindowMessages() == 0 && PresentFrame() == 0;
    ShutdownLibrary();
    std::printf("restart %s\n", downFails && reopened ? "ok" : "failed");
    return 0;
}
