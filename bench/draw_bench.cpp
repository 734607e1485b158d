// The costs of the draws a play frame is made of, on an 800 x 600 back buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/render_internal.h"
#include "platform/surface.h"

namespace {

// Each benchmark starts from no images, a reset render state and an 800 x 600 back buffer, so
// handles and modes left by earlier benchmarks do not change its cost.
void FreshBackBuffer() {
    ReleaseAllImages();
    ResetRenderState();
    ResizeBackBuffer(800, 600);
}

// A sprite with a clear border and an opaque middle, like the tiles and the slime.
int MakeSprite(int width, int height) {
    int handle = CreateBlankImage(width, height, 1);
    ImageRef ref;
    LookupImage(handle, ref);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A 4-pixel clear border (0, fully transparent) around an opaque middle. Green is x *
            // 8 and blue is y * 8, e.g. x 10, y 5 gives 0xFF005028; with 32 pixels the largest is
            // 27 * 8 = 216, which fits a byte.
            bool inside = x >= 4 && y >= 4 && x < width - 4 && y < height - 4;
            ref.surface->Row(y)[x] = inside ? 0xFF000000u | static_cast<uint32_t>(x * 8 << 8 | y * 8) : 0u;
        }
    }
    return handle;
}

void BM_FillBackBuffer(benchmark::State& state) {
    FreshBackBuffer();
    // No blending at full strength, so the fill is a plain copy.
    SelectBlendMode(kBlendNone, 255);
    for (auto _ : state) {
        DrawRectShape(0, 0, 800, 600, PackColor(0, 0, 0), 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillBackBuffer);

void BM_TransparentTiles256(benchmark::State& state) {
    FreshBackBuffer();
    int tile = MakeSprite(32, 32);
    for (auto _ : state) {
        for (int x = 0; x < 16; ++x) {
            // 16 x 16 tiles of 32 pixels cover 512 x 512 from y 88, ending at 88 + 512 = 600, the
            // bottom edge.
            for (int y = 0; y < 16; ++y) DrawImageAt(32 * x, 88 + 32 * y, tile, 1);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransparentTiles256);

void BM_FullScreenAlphaBox(benchmark::State& state) {
    FreshBackBuffer();
    for (auto _ : state) {
        // The switch into alpha blending and back to none is timed together with the draw.
        SelectBlendMode(kBlendAlpha, 100);
        DrawRectShape(0, 0, 800, 600, PackColor(50, 50, 50), 1);
        SelectBlendMode(kBlendNone, 255);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenAlphaBox);

void BM_SubtractiveMask512(benchmark::State& state) {
    FreshBackBuffer();
    // A white 512 x 512 image, subtracted at 240 from a coloured back buffer in every iteration.
    int mask = CreateDrawableImage(512, 512, 0);
    SelectDrawTarget(mask);
    DrawRectShape(0, 0, 512, 512, PackColor(255, 255, 255), 1);
    SelectDrawTarget(kBackBuffer);
    DrawRectShape(0, 0, 800, 600, PackColor(200, 180, 160), 1);
    for (auto _ : state) {
        SelectBlendMode(kBlendSub, 240);
        DrawImageAt(0, 88, mask, 1);
        SelectBlendMode(kBlendNone, 255);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SubtractiveMask512);

void BM_RotatedScaled50(benchmark::State& state) {
    FreshBackBuffer();
    int sprite = MakeSprite(32, 32);
    for (auto _ : state) {
        // Like the game's: half plain scaled (slime, icons, lights), half turned (flames, glows).
        for (int i = 0; i < 50; ++i) {
            // Odd i turns by 0.13 * i, even i is not turned. The scale grows from 0.5 to 0.5 +
            // 0.03 * 49 = 1.97.
            double angle = i % 2 ? 0.13 * i : 0.0;
            DrawImageRotated(40 + 14 * i, 100 + 8 * i, 0.5 + 0.03 * i, angle, sprite, 1, i % 3 == 0);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RotatedScaled50);

// The darkness mask: white, then soft black light discs (192 x 192, alpha falling off) at scale 1.5.
void BM_DarknessLights8(benchmark::State& state) {
    FreshBackBuffer();
    int mask = CreateDrawableImage(512, 512, 0);
    int light = CreateBlankImage(192, 192, 1);
    ImageRef ref;
    LookupImage(light, ref);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 192; ++x) {
            int d2 = (x - 96) * (x - 96) + (y - 96) * (y - 96);
            // Alpha falls linearly with squared distance: 255 at the centre, 0 from radius 96
            // outward; at distance 48, d2 is 2304 and alpha is 255 - 2304 * 255 / 9216 = 192.
            // Colour stays black.
            uint32_t alpha = d2 >= 96 * 96 ? 0 : 255 - static_cast<uint32_t>(d2 * 255 / (96 * 96));
            ref.surface->Row(y)[x] = alpha << 24;
        }
    }
    // The mask stays the draw target for the whole loop and is given back to the back buffer only
    // after it.
    SelectDrawTarget(mask);
    for (auto _ : state) {
        DrawRectShape(0, 0, 512, 512, PackColor(255, 255, 255), 1);
        // At scale 1.5 each disc covers 288 x 288 pixels; the eight step by (60, 50) across the
        // 512 x 512 mask.
        for (int i = 0; i < 8; ++i) DrawImageRotated(40 + 60 * i, 60 + 50 * i, 1.5, 0.0, light, 1, 0);
        benchmark::ClobberMemory();
    }
    SelectDrawTarget(kBackBuffer);
}
BENCHMARK(BM_DarknessLights8);

}  // namespace
