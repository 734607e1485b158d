// What the side-by-side benchmarks of our renderer, pixman and SDL2 share: the pictures, each library's
// copy of a picture, and the registration of one draw as three benchmarks "peers/NAME/LIBRARY".
#pragma once

#include <SDL.h>
#include <pixman.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

// A sprite with a clear 4-pixel border and an opaque, colour-graded middle, like the tiles and the slime.
Surface SpritePicture(int width, int height);
// A black light disc of that diameter, alpha falling off from 255 at the centre to 0 at the rim.
Surface LightPicture(int side);
// The start picture under every draw: a smooth opaque pattern, so each blend shows in the result.
void PaintBackground(Surface& s);
// A kit image holding the picture's pixels.
int KitImage(const Surface& picture);

// The picture premultiplied, as a pixman a8r8g8b8 image.
struct PixmanPicture {
    explicit PixmanPicture(const Surface& picture);
    ~PixmanPicture();
    PixmanPicture(const PixmanPicture&) = delete;
    PixmanPicture& operator=(const PixmanPicture&) = delete;
    int width, height;
    std::vector<uint32_t> pixels;
    pixman_image_t* image = nullptr;
};

// Nearest-neighbour sampling through the affine map (x, y) -> (a x + b y + tx, c x + d y + ty) from
// target pixel centres (relative to the composite's origin) to source positions. pixman samples the
// pixel under (position - 1/65536) with the map in 16.16 fixed point: bias (in 1/65536 pixel) moves the
// positions so that where ours lands exactly on a pixel edge, pixman takes the same pixel; 1 for exact
// maps, more where the map's rounding adds up over a long row.
void PixmanNearestTransform(pixman_image_t* image, double a, double b, double c, double d, double tx,
                            double ty, int bias);

// The picture as an SDL ARGB8888 surface, blending by its alpha when it has one.
struct SdlPicture {
    explicit SdlPicture(const Surface& picture);
    ~SdlPicture();
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;
    SDL_Surface* surface = nullptr;
};

struct PeerCase {
    std::string name;
    int width = 800, height = 600;                          // the target
    std::function<void(Surface&)> paint = PaintBackground;  // the start picture
    std::function<void()> setUp;                            // makes the kit images and the peers' sources
    std::function<void()> ours;                             // onto the kit's back buffer, sized to the target
    std::function<void(pixman_image_t*)> pixman;            // empty: no equal draw, pixmanMissing says why
    std::function<void(SDL_Surface*)> sdl;                  // empty: no equal draw, sdlMissing says why
    std::string pixmanMissing, sdlMissing;
    // Pixels allowed off where a sample point lies closer to a source pixel's edge than pixman's 16.16
    // fixed point can tell (turned draws).
    long long edgeSamplesAllowed = 0;
    // After setUp, a reason not to time a library's run ("ours", with our picture; "pixman"; "sdl"), or
    // empty. For cases whose draws are only known once set up.
    std::function<std::string(const std::string& library, const Surface& ours)> unable;
    std::string sdlNote;  // added to the label of an SDL picture that differs
};

void RegisterPeerCase(const PeerCase& c);
