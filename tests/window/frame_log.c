/* Preloaded (LD_PRELOAD) into the game and the probe by run-window-tests: one line per frame shown, so
 * that the test counts what the program did instead of timing how long the machine took. A line reads
 *   FRAME LOADING AT_NS SLEPT_NS
 * the frame's number from 0; 1 when its picture is the loading screen (white text below the slime), else
 * 0; the monotonic clock when it was shown; and how long the presenting thread slept since the frame
 * before (the frame pacer's wait). The file is named by MF_FRAME_LOG. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int log_fd = -2;
static long long frames = 0;
static long long slept_ns = 0;
static int picture_is_loading = 0;

static long long now_ns(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static int presenting_thread(void) { return gettid() == getpid(); }

/* The share of the box's pixels whose brightness (0..255) is above the level. */
static double share_above(const uint32_t* pixels, int stride, int left, int top, int width, int height,
                          int level) {
    int above = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const uint32_t p = pixels[y * stride + x];
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            if ((299 * r + 587 * g + 114 * b) / 1000 > level) ++above;
        }
    }
    return (double)above / (width * height);
}

/* The loading screen of the 800 x 600 picture: "Now Loading" in white at (150, 400) and the slime in the
 * 128-pixel square at (336, 136), judged as the test once judged screenshots. */
static int is_loading_screen(const void* pixels, int pitch) {
    if (pitch != 800 * 4) return 0;
    const uint32_t* p = pixels;
    return share_above(p, 800, 150, 400, 650, 100, 229) > 0.01 &&
           share_above(p, 800, 336, 136, 128, 128, 12) > 0.02;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static int (*real)(SDL_Texture*, const SDL_Rect*, const void*, int);
    if (!real)
        real =
            (int (*)(SDL_Texture*, const SDL_Rect*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateTexture");
    if (rect == NULL && pixels != NULL) picture_is_loading = is_loading_screen(pixels, pitch);
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (log_fd == -2) {
        const char* path = getenv("MF_FRAME_LOG");
        log_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (log_fd >= 0) {
        char line[96];
        const int length = snprintf(line, sizeof line, "%lld %d %lld %lld\n", frames, picture_is_loading,
                                    now_ns(), slept_ns);
        if (write(log_fd, line, (size_t)length) != length) log_fd = -1;
    }
    ++frames;
    slept_ns = 0;
}

int nanosleep(const struct timespec* duration, struct timespec* rest) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    if (!presenting_thread()) return real(duration, rest);
    const long long start = now_ns();
    const int result = real(duration, rest);
    slept_ns += now_ns() - start;
    return result;
}
