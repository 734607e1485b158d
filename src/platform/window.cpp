// Kit start-up and shutdown, the window settings and the frame operations.
#include "platform/window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cp932.h"
#include "platform/draw_log.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/kit_state.h"
#include "platform/render_blend.h"
#include "platform/render_internal.h"
#include "platform/surface.h"

namespace {

struct KitState {
    int width = 640;
    int height = 480;
    std::string captionUtf8;
    bool resizable = false;
    bool running = false;
    bool windowClosed = false;  // the pump saw the window close; every frame operation fails from then on
    bool fileDropEnabled = false;
    std::vector<std::string> droppedPaths;  // oldest first
    InputSnapshot input;
};

KitState& Kit() {
    static KitState kit;
    return kit;
}

bool FramesAllowed() { return Kit().running && !Kit().windowClosed; }

}  // namespace

const InputSnapshot& CurrentInput() { return Kit().input; }

int ConfigureScreenMode(int width, int height, int, int) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return -1;
    Kit().width = width;
    Kit().height = height;
    // A running kit takes the new picture size at once; the backend follows it at the next present.
    if (Kit().running) ResizeBackBuffer(width, height);
    return 0;
}

int SetWindowCaption(const char* caption) {
    if (!caption) return -1;
    Kit().captionUtf8 = Cp932ToUtf8(caption);
    if (Kit().running) TheBackend().SetCaption(Kit().captionUtf8);
    return 0;
}

// Always windowed: a full-screen mode is never asked for by the game.
int ChangeWindowMode(int) { return 0; }

int InitializeLibrary() {
    KitState& kit = Kit();
    if (kit.running) return 0;
    if (!TheBackend().Open(kit.width, kit.height, kit.captionUtf8, kit.resizable)) return -1;
    ResizeBackBuffer(kit.width, kit.height);
    ResetRenderState();
    kit.running = true;
    kit.windowClosed = false;
    kit.droppedPaths.clear();
    kit.input = InputSnapshot{};
    return 0;
}

// Handles are released even when start-up had failed: the game loads its resources either way.
int ShutdownLibrary() {
    KitState& kit = Kit();
    ReleaseAllSounds();
    ReleaseAllImages();
    SetImageDecodeDeferred(0);
    ReleaseAllFonts();
    ReleaseAllFiles();
    ResetRenderState();
    if (!kit.running) return 0;
    TheBackend().Close();
    kit.running = false;
    kit.droppedPaths.clear();
    kit.input = InputSnapshot{};
    return 0;
}

// The kit keeps no log file and no screen log; these switches have nothing to control.
int SetLogFileOutput(int) { return 0; }
int ClearScreenLog() { return 0; }

// The loop never stops for focus changes, so running in the background is the only behaviour.
int SetRunInBackground(int) { return 0; }

// The picture is always stretched to the window; only whether the user may resize it is a choice.
int SetWindowResizable(int resizable, int) {
    Kit().resizable = resizable != 0;
    if (Kit().running) TheBackend().SetResizable(Kit().resizable);
    return 0;
}

int EnableFileDrop(int enabled) {
    Kit().fileDropEnabled = enabled != 0;
    if (!Kit().fileDropEnabled) Kit().droppedPaths.clear();
    return 0;
}

int ClearDroppedFiles() {
    Kit().droppedPaths.clear();
    return 0;
}

int QueueDroppedFilePath(const char* path) {
    if (!path || !Kit().fileDropEnabled) return -1;
    Kit().droppedPaths.emplace_back(path);
    return 0;
}

int TakeDroppedFilePath(char* buffer, int capacity) {
    std::vector<std::string>& paths = Kit().droppedPaths;
    if (paths.empty() || !buffer || capacity <= 0) return -1;
    std::string path = std::move(paths.back());
    paths.pop_back();
    // A path cut short would name a different file or folder, so one that does not fit is refused whole.
    if (path.size() + 1 > static_cast<size_t>(capacity)) {
        buffer[0] = '\0';
        return -1;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}

int PumpWindowMessages() {
    KitState& kit = Kit();
    if (!FramesAllowed()) return -1;
    std::vector<std::string> dropped;
    bool open = TheBackend().Pump(kit.input, dropped);
    kit.input.mouseButtons |= kit.input.mousePressed & 3;
    if (kit.fileDropEnabled) {
        for (std::string& path : dropped) kit.droppedPaths.push_back(std::move(path));
    }
    if (!open) {
        kit.windowClosed = true;
        return -1;
    }
    return 0;
}

int KeepWindowOpen() {
    KitState& kit = Kit();
    if (!kit.running) return -1;
    kit.windowClosed = false;
    TheBackend().KeepOpen();
    return 0;
}

int ClearDrawTarget() {
    if (!FramesAllowed()) return -1;
    if (g_ActiveDrawLog != nullptr) LogDrawOp({.kind = DrawOpKind::kClear});
    Surface& target = CurrentTargetSurface();
    // Every frame starts with this: the renderer's vector fill, not a pixel at a time.
    FillPixels(target.pixels.data(), target.hasAlpha ? 0u : 0xFF000000u,
               static_cast<int>(target.pixels.size()));
    return 0;
}

int PresentFrame() {
    if (!FramesAllowed()) return -1;
    TheBackend().Present(BackBuffer());
    return 0;
}

int IsLibraryRunning() { return Kit().running ? 1 : 0; }
