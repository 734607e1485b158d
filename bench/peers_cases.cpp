// The draws of the side-by-side table, each as our renderer, pixman and SDL2 do it.
#include <cmath>
#include <memory>

#include "peers_bench.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/render_internal.h"

namespace {

// One source picture as each renderer holds it.
struct Sources {
    // Kit image handle, -1 until Make runs, so each case's ours lambda depends on setUp having run
    // first.
    int handle = -1;
    std::unique_ptr<PixmanPicture> pixman;
    std::unique_ptr<SdlPicture> sdl;

    // Builds the same picture into all three renderers' forms; calling it again overwrites the
    // handle with a new KitImage result and replaces the pixman and SDL copies through their
    // unique_ptrs.
    void Make(const Surface& picture) {
        handle = KitImage(picture);
        pixman = std::make_unique<PixmanPicture>(picture);
        sdl = std::make_unique<SdlPicture>(picture);
    }
};

// ---- 256 transparent 32 x 32 tiles ----

Sources s_tiles;

// Calls draw with each tile's top-left corner on a 16 by 16 grid of 32-pixel steps: x runs 0 to
// 480 and y runs 88 to 568, giving 256 draws over a 512 by 512 area.
template <typename Draw>
void EachTile(Draw draw) {
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) draw(32 * x, 88 + 32 * y);
    }
}

PeerCase TilesCase() {
    PeerCase c;
    c.name = "256 transparent 32x32 tiles";
    c.setUp = [] { s_tiles.Make(SpritePicture(32, 32)); };
    c.ours = [] { EachTile([](int x, int y) { DrawImageAt(x, y, s_tiles.handle, 1); }); };
    c.pixman = [](pixman_image_t* target) {
        EachTile([&](int x, int y) {
            // OVER with no mask blends the whole 32x32 picture, from source origin 0,0, at each
            // tile corner.
            pixman_image_composite32(PIXMAN_OP_OVER, s_tiles.pixman->image, nullptr, target, 0, 0, 0, 0, x, y,
                                     32, 32);
        });
    };
    c.sdl = [](SDL_Surface* target) {
        EachTile([&](int x, int y) {
            // SDL_BlitSurface takes only x and y from the destination rectangle and writes the
            // clipped result back into it.
            SDL_Rect at{x, y, 32, 32};
            SDL_BlitSurface(s_tiles.sdl->surface, nullptr, target, &at);
        });
    };
    return c;
}

// ---- 8 light discs scaled 1.5 into a white 512 x 512 mask ----

constexpr int kLightSide = 192;
constexpr double kLightScale = 1.5;

Sources s_lights;

template <typename Draw>
void EachLight(Draw draw) {
    // Centres step 60 right and 50 down: (40, 60) for the first light, (460, 410) for the eighth.
    for (int i = 0; i < 8; ++i) draw(40 + 60 * i, 60 + 50 * i);
}

PeerCase LightsCase() {
    PeerCase c;
    c.name = "8 light discs x1.5 into a 512x512 mask";
    // Both sides set to 512, so the white fills below cover the whole target.
    c.width = c.height = 512;
    c.setUp = [] { s_lights.Make(LightPicture(kLightSide)); };
    c.ours = [] {
        // The white fill comes first, so each run starts from the same picture whatever earlier
        // runs left.
        DrawRectShape(0, 0, 512, 512, PackColor(255, 255, 255), 1);
        // Angle 0 and mirror 0 make this a plain scale by 1.5 about the centre, which the other
        // libraries imitate with a transform and a scaled blit.
        EachLight([](int cx, int cy) { DrawImageRotated(cx, cy, kLightScale, 0.0, s_lights.handle, 1, 0); });
    };
    c.pixman = [](pixman_image_t* target) {
        pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        pixman_rectangle16_t all{0, 0, 512, 512};
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, target, &white, 1, &all);
        // half is 192 * 1.5 / 2 = 144, half the drawn side; inverse maps target distances back to
        // source distances.
        const double half = kLightSide * kLightScale / 2, inverse = 1 / kLightScale;
        EachLight([&](int cx, int cy) {
            // half is whole, so the casts lose nothing: the first light gives x0 = 40 - 144 =
            // -104.
            int x0 = static_cast<int>(cx - half), y0 = static_cast<int>(cy - half);
            // The offset arguments work out to -144 / 1.5 + 96 = 0 for every light, since x0 - cx
            // is always -half.
            PixmanNearestTransform(s_lights.pixman->image, inverse, 0, 0, inverse,
                                   (x0 - cx) * inverse + kLightSide / 2, (y0 - cy) * inverse + kLightSide / 2,
                                   64);
            // 2 * half is 288.0, narrowed to the integer width and height of the composite.
            pixman_image_composite32(PIXMAN_OP_OVER, s_lights.pixman->image, nullptr, target, 0, 0, 0, 0, x0,
                                     y0, 2 * half, 2 * half);
        });
    };
    c.sdl = [](SDL_Surface* target) {
        SDL_FillRect(target, nullptr, 0xFFFFFFFFu);
        // side is 288, the same box the pixman path covers; SDL_BlitScaled stretches the whole
        // 192x192 source into it.
        const int side = static_cast<int>(kLightSide * kLightScale);
        EachLight([&](int cx, int cy) {
            SDL_Rect at{cx - side / 2, cy - side / 2, side, side};
            SDL_BlitScaled(s_lights.sdl->surface, nullptr, target, &at);
        });
    };
    return c;
}

// ---- a full-screen box at alpha 100 ----

PeerCase AlphaBoxCase() {
    PeerCase c;
    c.name = "full-screen alpha box";
    c.setUp = [] {};
    c.ours = [] {
        // Selects alpha blending at 100 of 255 before the fill, so the grey box is blended over
        // the target rather than copied.
        SelectBlendMode(kBlendAlpha, 100);
        DrawRectShape(0, 0, 800, 600, PackColor(50, 50, 50), 1);
    };
    c.pixman = [](pixman_image_t* target) {
        // Premultiplied: 50 * 100 / 255 rounds to 20.
        pixman_color_t grey{20 * 257, 20 * 257, 20 * 257, 100 * 257};
        pixman_rectangle16_t all{0, 0, 800, 600};
        // OVER with this premultiplied colour gives each channel 20 + t * 155 / 255, matching the
        // alpha box ours draws.
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, target, &grey, 1, &all);
    };
    c.sdl = [](SDL_Surface* target) {
        // Surfaces have no blended fill; SDL's software renderer draws one onto a surface.
        static SDL_Surface* rendered = nullptr;
        // Both statics persist across calls; the renderer is rebuilt only when the target surface
        // pointer changes.
        static SDL_Renderer* renderer = nullptr;
        if (rendered != target) {
            // A renderer bound to an earlier surface is destroyed before one is made for the new
            // target.
            if (renderer) SDL_DestroyRenderer(renderer);
            renderer = SDL_CreateSoftwareRenderer(target);
            rendered = target;
            // Blend mode and colour are set once per renderer, as nothing else in this lambda
            // changes them.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 50, 50, 50, 100);
        }
        SDL_RenderFillRect(renderer, nullptr);
        // Flushing makes the renderer complete its queued fill on the surface before the lambda
        // returns.
        SDL_RenderFlush(renderer);
    };
    return c;
}

// ---- a 512 x 512 subtractive draw at strength 240 ----

struct Subtract {
    // Only ours and pixman forms: this case gives no SDL draw.
    int handle = -1;
    std::unique_ptr<PixmanPicture> pixman;
} s_subtract;

PeerCase SubtractCase() {
    PeerCase c;
    c.name = "512x512 subtractive draw";
    // A bright field under a darkness mask: the target is at least the subtrahend everywhere, where
    // pixman's DIFFERENCE gives what subtraction gives.
    c.paint = [](Surface& s) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x)
                s.Row(y)[x] = 0xFF000000u | (200 + x % 56) << 16 | (200 + y % 56) << 8 | 230;
        }
    };
    c.setUp = [] {
        Surface mask(512, 512, false);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                // Grey level 0 to 199 in rings of x*x + y*y; (10, 10) gives 200 % 200 = 0.
                uint32_t v = static_cast<uint32_t>((x * x + y * y) % 200);
                mask.Row(y)[x] = 0xFF000000u | v << 16 | v << 8 | v;
            }
        }
        s_subtract.handle = CreateDrawableImage(512, 512, 0);
        ImageRef ref;
        LookupImage(s_subtract.handle, ref);
        // Must come before the rescaling loop below: ours applies strength 240 itself, so its
        // image takes the levels unscaled.
        ref.surface->pixels = mask.pixels;
        // pixman has no subtraction; its DIFFERENCE (|target - source|) on the source pre-scaled by the
        // strength is the nearest: the same where the target is at least the scaled source.
        for (uint32_t& p : mask.pixels) {
            // Scales the level by 240/255 with rounding; 199 becomes (199 * 240 + 127) / 255 =
            // 187.
            uint32_t v = ((p & 0xFFu) * 240 + 127) / 255;
            p = 0xFF000000u | v << 16 | v << 8 | v;
        }
        s_subtract.pixman = std::make_unique<PixmanPicture>(mask);
    };
    c.ours = [] {
        // Strength 240 is the same factor the pixman source was pre-scaled by.
        SelectBlendMode(kBlendSub, 240);
        // Drawn at y 88, as the pixman composite is, over the bright field painted above.
        DrawImageAt(0, 88, s_subtract.handle, 1);
    };
    c.pixman = [](pixman_image_t* target) {
        pixman_image_composite32(PIXMAN_OP_DIFFERENCE, s_subtract.pixman->image, nullptr, target, 0, 0, 0, 0,
                                 0, 88, 512, 512);
    };
    c.sdlMissing = "no subtractive blend";
    return c;
}

// ---- 50 rotated and scaled sprites ----

Sources s_turned;

// One sprite draw: centre, scale, angle in radians as fed to std::cos, and mirror flag.
struct TurnedDraw {
    int cx, cy;
    double scale, angle;
    bool mirror;
};

// Sprite i sits at (40 + 14i, 100 + 8i) with scale 0.5 + 0.03i; odd i turn by 0.13i and every
// third is mirrored, so i = 3 gives (82, 124), scale 0.59, angle 0.39, mirrored.
template <typename Draw>
void EachTurned(Draw draw) {
    // Like the game's: half plain scaled (slime, icons, lights), half turned (flames, glows).
    for (int i = 0; i < 50; ++i)
        draw(TurnedDraw{40 + 14 * i, 100 + 8 * i, 0.5 + 0.03 * i, i % 2 ? 0.13 * i : 0.0, i % 3 == 0});
}

PeerCase TurnedCase() {
    PeerCase c;
    c.name = "50 rotated and scaled sprites";
    c.setUp = [] { s_turned.Make(SpritePicture(32, 32)); };
    c.ours = [] {
        EachTurned([](const TurnedDraw& d) {
            DrawImageRotated(d.cx, d.cy, d.scale, d.angle, s_turned.handle, 1, d.mirror ? 1 : 0);
        });
    };
    c.pixman = [](pixman_image_t* target) {
        EachTurned([&](const TurnedDraw& d) {
            double co = std::cos(d.angle), si = std::sin(d.angle);
            // Snaps a tiny sine to exactly zero, which also selects the 64 argument below for
            // unturned sprites.
            if (std::fabs(si) < 1e-12) si = 0;
            const double hw = 16, hh = 16;
            // Half extents of the turned, scaled 32x32 box: angle 0 at scale 0.5 gives ex = ey =
            // 8.
            double ex = (std::fabs(co) * hw + std::fabs(si) * hh) * d.scale;
            double ey = (std::fabs(si) * hw + std::fabs(co) * hh) * d.scale;
            // floor and ceil widen the box outward to whole pixels so no covered pixel is cut off.
            int x0 = static_cast<int>(std::floor(d.cx - ex)), x1 = static_cast<int>(std::ceil(d.cx + ex));
            int y0 = static_cast<int>(std::floor(d.cy - ey)), y1 = static_cast<int>(std::ceil(d.cy + ey));
            // m negates the x row of the inverse for mirrored draws; k is the plain inverse scale.
            double m = (d.mirror ? -1 : 1) / d.scale, k = 1 / d.scale;
            double ox = x0 - d.cx, oy = y0 - d.cy;
            // Inverse of turn-then-scale about the centre; adding hw and hh moves the origin to
            // the sprite's centre, and the offsets are where target pixel (x0, y0) lands in the
            // source.
            PixmanNearestTransform(s_turned.pixman->image, m * co, m * si, -k * si, k * co,
                                   m * (co * ox + si * oy) + hw, k * (-si * ox + co * oy) + hh,
                                   si == 0 ? 64 : 1);
            pixman_image_composite32(PIXMAN_OP_OVER, s_turned.pixman->image, nullptr, target, 0, 0, 0, 0, x0,
                                     y0, x1 - x0, y1 - y0);
        });
    };
    c.sdlMissing = "surfaces cannot turn";
    c.edgeSamplesAllowed = 16;
    return c;
}

// Its constructor runs during static initialisation and registers the five cases in this order.
struct Registration {
    Registration() {
        RegisterPeerCase(TilesCase());
        RegisterPeerCase(LightsCase());
        RegisterPeerCase(AlphaBoxCase());
        RegisterPeerCase(SubtractCase());
        RegisterPeerCase(TurnedCase());
    }
} s_registration;

}  // namespace
