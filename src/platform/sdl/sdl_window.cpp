// The window, its presentation and its input.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/surface.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

int64_t SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
        .count();
}

// SDL falls back to these when no display server answers; they show nothing, so a game on them would
// run unseen until killed. Only a user who names one in SDL_VIDEODRIVER gets it.
bool ShowsNothing(const char* driver) {
    return driver != nullptr &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Whether SDL_VIDEODRIVER (one name or a comma-separated list) names the driver.
bool AskedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked == nullptr) return false;
    std::string names = asked;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Whether the renderer SDL tries first draws with OpenGL. SDL gives such a renderer a window of its own
// kind, destroying the one it was handed and making another, so the window is made for it from the start.
bool FirstRendererUsesOpenGL() {
    const char* name = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info;
    if (name == nullptr || name[0] == '\0') {
        if (SDL_GetNumRenderDrivers() < 1 || SDL_GetRenderDriverInfo(0, &info) != 0) return false;
        name = info.name;
    }
    return SDL_strcasecmp(name, "opengl") == 0;
}

// The one line a user sees when the game cannot show itself, prefixed like the game's other messages.
void ReportNoDisplay(const char* why) { std::fprintf(stderr, "miltafone: no display: %s\n", why); }

}  // namespace

Backend& TheBackend() {
    static SdlBackend backend;
    return backend;
}

bool SdlBackend::Open(int width, int height, const std::string& captionUtf8, bool resizable) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ReportNoDisplay(SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const char* display = SDL_getenv("DISPLAY");
        const std::string why = display == nullptr || display[0] == '\0'
                                    ? std::string("DISPLAY is not set and no Wayland display answers")
                                    : "no X server answers on DISPLAY " + std::string(display);
        ReportNoDisplay(why.c_str());
        return false;
    }
    // Hidden until its first picture (see Present): whatever window the renderer asks for, and whatever
    // size the first picture has, the user sees one window appear once.
    Uint32 flags = SDL_WINDOW_HIDDEN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    if (FirstRendererUsesOpenGL()) {
        window_ = SDL_CreateWindow(captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags | SDL_WINDOW_OPENGL);
    }
    // Without OpenGL the renderer falls back to one that takes any window.
    if (!window_) {
        window_ = SDL_CreateWindow(captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
    }
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // No vsync: the frame pacer is the one clock, and vsync under virtual displays does not pace.
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
    }
    if (!texture_) {
        ReportNoDisplay((std::string("the window could not be opened: ") + SDL_GetError()).c_str());
        Close();
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetWindowMinimumSize(window_, 1, 1);
    // The game reads held keys only; an input method grabbing key presses for text would hide them.
    SDL_StopTextInput();
    width_ = width;
    height_ = height;
    closed_ = false;
    shown_ = false;
    int64_t now = SteadyNowNs();
    SeedRandom(static_cast<unsigned int>(now ^ (now >> 32)));
    OpenAudio();
    pacer_.Restart(SteadyNowNs());
    return true;
}

void SdlBackend::SetCaption(const std::string& captionUtf8) {
    if (window_) SDL_SetWindowTitle(window_, captionUtf8.c_str());
}

void SdlBackend::SetResizable(bool resizable) {
    if (window_) SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::Close() {
    CloseAudio();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::KeepOpen() { closed_ = false; }

bool SdlBackend::Pump(InputSnapshot& input, std::vector<std::string>& droppedPaths) {
    if (!window_) return false;
    SDL_Event event;
    input.mousePressed = 0;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) input.mousePressed |= 1;
                if (event.button.button == SDL_BUTTON_RIGHT) input.mousePressed |= 2;
                break;
            case SDL_DROPFILE:
                if (event.drop.file) droppedPaths.emplace_back(event.drop.file);
                SDL_free(event.drop.file);
                break;
            default:
                break;
        }
    }

    int keyCount = 0;
    const Uint8* held = SDL_GetKeyboardState(&keyCount);
    std::memset(input.keys, 0, sizeof input.keys);
    for (int scancode = 0; scancode < keyCount; ++scancode) {
        if (!held[scancode]) continue;
        uint8_t code = DirectInputCodeOf(static_cast<SDL_Scancode>(scancode));
        if (code != 0) input.keys[code] = 1;
    }

    // Mouse positions arrive in window coordinates; the picture is stretched over the whole window.
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    Uint32 buttons = SDL_GetMouseState(&windowX, &windowY);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    input.mouseX = windowWidth > 0 ? static_cast<int>(int64_t{windowX} * width_ / windowWidth) : windowX;
    input.mouseY = windowHeight > 0 ? static_cast<int>(int64_t{windowY} * height_ / windowHeight) : windowY;
    input.mouseButtons = ((buttons & SDL_BUTTON_LMASK) ? 1 : 0) | ((buttons & SDL_BUTTON_RMASK) ? 2 : 0);
    return !closed_;
}

void SdlBackend::Present(const Surface& picture) {
    if (!texture_) return;
    if ((picture.width != width_ || picture.height != height_) && picture.width > 0 && picture.height > 0) {
        // The picture changed size (the editor's is wider than the game's): the window takes the new
        // size, and the picture is still stretched over it when the user resizes it.
        SDL_Texture* resized = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
        if (resized) {
            SDL_DestroyTexture(texture_);
            texture_ = resized;
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            width_ = picture.width;
            height_ = picture.height;
            SDL_SetWindowSize(window_, width_, height_);
            // Grown where it stood, the window could reach past the screen's edge.
            const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
    }
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    if (picture.width == width_ && picture.height == height_ && !picture.pixels.empty()) {
        SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                          width_ * static_cast<int>(sizeof(uint32_t)));
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);

    int64_t deadline = pacer_.NextDeadline(SteadyNowNs());
    std::this_thread::sleep_until(SteadyClock::time_point(
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::nanoseconds(deadline))));
}

uint32_t SdlBackend::Milliseconds() {
    static const SteadyClock::time_point start = SteadyClock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
    return kClockStartMs + static_cast<uint32_t>(elapsed.count());
}
