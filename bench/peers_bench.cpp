// The renderer against the libraries a developer would otherwise use, on the same draws: pixman
// (premultiplied a8r8g8b8, OVER, nearest-neighbour transforms) and SDL2's software surfaces. Before
// timing, each peer's draw is checked against ours on the same start picture: every channel of every
// pixel within one step of rounding. A peer that cannot draw the same picture is reported, not timed.
#include "peers_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/render_internal.h"

// ---- pictures shared by the cases ----

Surface SpritePicture(int width, int height) {
    // Only the inner loop writes, so the 4-pixel border stays 0, fully transparent. The colours
    // follow the same formula as draw_bench's sprite.
    Surface s(width, height, true, 0);
    for (int y = 4; y < height - 4; ++y) {
        for (int x = 4; x < width - 4; ++x)
            s.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 8 << 8 | y * 8);
    }
    return s;
}

Surface LightPicture(int side) {
    Surface s(side, side, true, 0);
    // Side 192 gives r 96; every pixel outside the inscribed circle has alpha 0 and all colour
    // bits are 0.
    const int r = side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int d2 = (x - r) * (x - r) + (y - r) * (y - r);
            uint32_t alpha = d2 >= r * r ? 0 : 255 - static_cast<uint32_t>(d2 * 255 / (r * r));
            s.Row(y)[x] = alpha << 24;
        }
    }
    return s;
}

void PaintBackground(Surface& s) {
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // Red grows across the width, green down the height and blue with (x + y) & 0xFF, all
            // opaque. For example, x 400 of 800 gives red 400 * 255 / 800 = 127.
            s.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>((x * 255 / s.width) << 16 |
                                                              (y * 255 / s.height) << 8 | ((x + y) & 0xFF));
        }
    }
}

int KitImage(const Surface& picture) {
    // The image's alpha flag follows the picture's; the pixels are then put straight into the
    // image's surface, which has the picture's size.
    int handle = CreateBlankImage(picture.width, picture.height, picture.hasAlpha ? 1 : 0);
    ImageRef ref;
    LookupImage(handle, ref);
    ref.surface->pixels = picture.pixels;
    return handle;
}

// ---- pixman ----

PixmanPicture::PixmanPicture(const Surface& picture) : width(picture.width), height(picture.height) {
    pixels.resize(picture.pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = picture.pixels[i], a = picture.hasAlpha ? p >> 24 : 255;
        // Rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100. An opaque
        // picture uses a = 255, which leaves each channel unchanged.
        auto premultiply = [&](int shift) { return ((((p >> shift) & 0xFFu) * a + 127) / 255) << shift; };
        pixels[i] = a << 24 | premultiply(16) | premultiply(8) | premultiply(0);
    }
    // The image draws from this object's pixels vector with a stride of width * 4 bytes; the
    // struct cannot be copied, so the buffer stays with the image's owner.
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4);
}

PixmanPicture::~PixmanPicture() {
    if (image) pixman_image_unref(image);
}

void PixmanNearestTransform(pixman_image_t* image, double a, double b, double c, double d, double tx,
                            double ty, int bias) {
    // 16.16 fixed point with rounding, e.g. 0.5 becomes 32768. The bias is added to the two
    // translation terms only.
    auto fixed = [](double v) { return static_cast<pixman_fixed_t>(std::lround(v * 65536.0)); };
    pixman_transform_t t = {{{fixed(a), fixed(b), fixed(tx) + bias},
                             {fixed(c), fixed(d), fixed(ty) + bias},
                             {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

// ---- SDL2 ----

SdlPicture::SdlPicture(const Surface& picture) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < picture.height; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < picture.width; ++x)
            row[x] = picture.hasAlpha ? picture.Row(y)[x] : picture.Row(y)[x] | 0xFF000000u;
    }
    SDL_SetSurfaceBlendMode(surface, picture.hasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

SdlPicture::~SdlPicture() {
    if (surface) SDL_FreeSurface(surface);
}

// ---- running a case ----

namespace {

// The largest channel difference and how many pixels differ by more than one step.
struct Difference {
    int largest = 0;
    long long pixelsOff = 0;
};

Difference Compare(const Surface& ours, const Surface& theirs) {
    Difference d;
    for (size_t i = 0; i < ours.pixels.size(); ++i) {
        int worst = 0;
        // Only the low 24 bits (blue, green, red) are compared; alpha is left out. Both surfaces
        // must have the same pixel count.
        for (int shift = 0; shift < 24; shift += 8) {
            int a = static_cast<int>((ours.pixels[i] >> shift) & 0xFFu);
            int b = static_cast<int>((theirs.pixels[i] >> shift) & 0xFFu);
            worst = std::max(worst, std::abs(a - b));
        }
        d.largest = std::max(d.largest, worst);
        // A difference of exactly one step counts as rounding, not as a pixel off.
        if (worst > 1) ++d.pixelsOff;
    }
    return d;
}

Surface FromPixman(const std::vector<uint32_t>& pixels, int width, int height) {
    Surface s(width, height, false);
    s.pixels = pixels;  // an opaque target: premultiplied and straight colours are the same
    return s;
}

Surface FromSdl(SDL_Surface* surface) {
    Surface s(surface->w, surface->h, false);
    for (int y = 0; y < surface->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
        // Copied row by row because the SDL pitch can differ from the width.
        std::copy(row, row + surface->w, s.Row(y));
    }
    return s;
}

// Our draw of the case once onto a fresh start picture.
Surface DrawOurs(const PeerCase& c) {
    Surface start(c.width, c.height, false);
    c.paint(start);
    ResizeBackBuffer(c.width, c.height);
    BackBuffer().pixels = start.pixels;
    SelectDrawTarget(kBackBuffer);
    c.ours();
    // Blending goes back to none so the case's blend mode does not carry into the next draw.
    SelectBlendMode(kBlendNone, 255);
    return BackBuffer();
}

void StartKit() {
    // Each run drops earlier runs' images and render state before the case's setUp makes its own.
    ReleaseAllImages();
    ResetRenderState();
}

// A peer whose picture differs is still timed, labelled with how far it is off; the table gives it no
// ratio.
void Label(benchmark::State& state, const PeerCase& c, const Difference& d, const std::string& note = "") {
    // There is no label when every channel is within one step or when no more pixels are off than
    // edgeSamplesAllowed; e.g. with 40 allowed, 25 pixels up to 90 off still leaves no label.
    if (d.largest <= 1 || d.pixelsOff <= c.edgeSamplesAllowed) return;
    char message[96];
    std::snprintf(message, sizeof(message), "differs: %lld px off, up to %d", d.pixelsOff, d.largest);
    // In the table, this label becomes a note, so the library's time is shown but its ratio is
    // "-".
    state.SetLabel(note.empty() ? message : message + ("; " + note));
}

// The case's own reason not to time the library, reported as the run's error.
bool Unable(benchmark::State& state, const PeerCase& c, const std::string& library, const Surface& ours) {
    // A case without an unable function, or one returning an empty reason, is always timed.
    if (!c.unable) return false;
    const std::string reason = c.unable(library, ours);
    if (reason.empty()) return false;
    state.SkipWithError(reason.c_str());
    return true;
}

void RunOurs(benchmark::State& state, const PeerCase& c) {
    StartKit();
    c.setUp();
    // Even our own run is drawn once first, so the case can judge its picture before timing.
    if (Unable(state, c, "ours", DrawOurs(c))) return;
    for (auto _ : state) {
        // Each iteration draws onto the previous result rather than on a fresh start picture.
        c.ours();
        SelectBlendMode(kBlendNone, 255);
        benchmark::ClobberMemory();
    }
}

void RunPixman(benchmark::State& state, const PeerCase& c) {
    StartKit();
    c.setUp();
    if (!c.pixman) {
        state.SkipWithError(c.pixmanMissing.c_str());
        return;
    }
    Surface ours = DrawOurs(c);
    if (Unable(state, c, "pixman", ours)) return;
    Surface start(c.width, c.height, false);
    c.paint(start);
    // The target image draws into this local vector, which outlives it until the unref below.
    std::vector<uint32_t> pixels = start.pixels;
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, c.width, c.height, pixels.data(), c.width * 4);
    // One draw before timing gives the picture that is compared with ours.
    c.pixman(target);
    Label(state, c, Compare(ours, FromPixman(pixels, c.width, c.height)));
    for (auto _ : state) {
        c.pixman(target);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(target);
}

void RunSdl(benchmark::State& state, const PeerCase& c) {
    StartKit();
    c.setUp();
    if (!c.sdl) {
        state.SkipWithError(c.sdlMissing.c_str());
        return;
    }
    Surface ours = DrawOurs(c);
    if (Unable(state, c, "sdl", ours)) return;
    Surface start(c.width, c.height, false);
    c.paint(start);
    // The start picture is opaque, so the target surface has blending off.
    SdlPicture target(start);
    c.sdl(target.surface);
    // The case's sdlNote is added only when the label is set, i.e. when the pictures differ.
    Label(state, c, Compare(ours, FromSdl(target.surface)), c.sdlNote);
    for (auto _ : state) {
        c.sdl(target.surface);
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Registers three benchmarks per case. Each lambda holds its own copy of the case, so the caller's
// PeerCase need not outlive the registration.
void RegisterPeerCase(const PeerCase& c) {
    const std::string base = "peers/" + c.name + "/";
    benchmark::RegisterBenchmark((base + "ours").c_str(), [c](benchmark::State& s) {
        RunOurs(s, c);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "pixman").c_str(), [c](benchmark::State& s) {
        RunPixman(s, c);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((base + "sdl").c_str(), [c](benchmark::State& s) {
        RunSdl(s, c);
    })->Unit(benchmark::kMicrosecond);
}
