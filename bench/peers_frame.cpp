// A whole play frame of the busiest shipped stage, side by side: one real frame's draws recorded from
// the game (bench/frame_recording.h) and replayed through our renderer, pixman and SDL2's surfaces,
// each onto the same starting pictures.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "early_set_up.h"
#include "frame_recording.h"
#include "peers_bench.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/image_table.h"
#include "platform/render_internal.h"
#include "platform/window.h"

namespace {

// Stage 34 of the game (slot 33), the darkest: the most pixels of any stage's play frames, its draw
// calls within a tenth of the most. Pass 900 of its replay walks the slime down through the dark, so
// the darkness's mask is drawn again that frame.
constexpr int kFrameStage = 33;
constexpr int kFramePass = 900;

RecordedFrame s_frame;
std::string s_recordError;

const RecordedFrame& Frame() {
    static const bool recorded = RecordReplayFrame(kFrameStage, kFramePass, s_frame, s_recordError);
    (void)recorded;
    return s_frame;
}

// The back buffer as the frame found it; black when nothing was recorded (the runs then report why).
const Surface& StartPicture() {
    static const Surface black(800, 600, false);
    auto back = Frame().log.images.find(kBackBuffer);
    return back == Frame().log.images.end() ? black : Frame().log.pictures[back->second.picture];
}

// ---- our renderer: the recorded calls on images holding the recorded pictures ----

// Each op's images looked up once, so the replays time drawing, not lookups.
struct OpImages {
    const LoggedImage* target = nullptr;  // null for the back buffer
    const LoggedImage* image = nullptr;   // null for shapes and glyphs
    bool blends = false;                  // drawn by its alpha
};

std::vector<OpImages> ResolveOps() {
    const DrawLog& log = Frame().log;
    std::vector<OpImages> resolved;
    for (const DrawOp& op : log.ops) {
        OpImages r;
        if (op.target != kBackBuffer) r.target = &log.images.at(op.target);
        if (op.handle != -1) r.image = &log.images.at(op.handle);
        r.blends = r.image != nullptr && op.transparent != 0 && log.pictures[r.image->picture].hasAlpha;
        resolved.push_back(r);
    }
    return resolved;
}

const std::vector<OpImages>& Resolved() {
    static const std::vector<OpImages> resolved = ResolveOps();
    return resolved;
}

struct OurReplay {
    std::vector<std::pair<int, int>> handles;  // each op's target and image as kit handles
} s_ours;

void SetUpOurs() {
    const DrawLog& log = Frame().log;
    ConfigureScreenMode(800, 600, 32, 60);
    InitializeLibrary();  // a clear needs a running kit
    std::vector<std::shared_ptr<Surface>> surfaces;
    for (const Surface& picture : log.pictures) surfaces.push_back(std::make_shared<Surface>(picture));
    std::map<int, int> handles{{kBackBuffer, kBackBuffer}, {-1, -1}};
    for (const auto& [handle, image] : log.images) {
        if (handle != kBackBuffer)
            handles[handle] = AddImage(surfaces[image.picture], image.x, image.y, image.width, image.height,
                                       image.drawable);
    }
    s_ours.handles.clear();
    for (const DrawOp& op : log.ops)
        s_ours.handles.emplace_back(handles.at(op.target), handles.at(op.handle));
}

void DrawOurs() {
    int target = kBackBuffer, mode = kBlendNone, strength = 255;
    SelectDrawTarget(kBackBuffer);
    SelectBlendMode(kBlendNone, 255);
    const std::vector<DrawOp>& ops = Frame().log.ops;
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        const auto [drawTarget, image] = s_ours.handles[i];
        if (drawTarget != target) SelectDrawTarget(target = drawTarget);
        if (op.mode != mode || op.strength != strength)
            SelectBlendMode(mode = op.mode, strength = op.strength);
        switch (op.kind) {
            case DrawOpKind::kImage:
                DrawImageAt(op.x1, op.y1, image, op.transparent);
                break;
            case DrawOpKind::kPart:
                DrawImagePart(op.x1, op.y1, op.srcX, op.srcY, op.width, op.height, image, op.transparent,
                              op.mirror);
                break;
            case DrawOpKind::kStretched:
                DrawImageStretched(op.x1, op.y1, op.x2, op.y2, image, op.transparent);
                break;
            case DrawOpKind::kRotated:
                DrawImageRotated(op.x1, op.y1, op.scale, op.angle, image, op.transparent, op.mirror);
                break;
            case DrawOpKind::kRect:
                DrawRectShape(op.x1, op.y1, op.x2, op.y2, op.color, op.filled);
                break;
            case DrawOpKind::kCircle:
                DrawCircleShape(op.x1, op.y1, op.x2, op.color, op.filled, op.thickness);
                break;
            case DrawOpKind::kLine:
                DrawLineSegment(op.x1, op.y1, op.x2, op.y2, op.color, op.thickness);
                break;
            case DrawOpKind::kCoverage:
                BlendCoverageMask(op.x1, op.y1, op.coverage.data(), op.width, op.height, op.width, op.color);
                break;
            case DrawOpKind::kCapture:
                CaptureDrawTarget(op.x1, op.y1, op.x2, op.y2, image, 0);
                break;
            case DrawOpKind::kClear:
                ClearDrawTarget();
                break;
        }
    }
    SelectDrawTarget(kBackBuffer);
}

// The replay must give the frame the game presented, or the recording missed a draw.
std::string CheckOurs(const Surface& drawn) {
    if (!s_recordError.empty()) return s_recordError;
    return drawn.pixels == Frame().presented.pixels ? "" : "the replay differs from the recorded frame";
}

// ---- pixman: premultiplied a8r8g8b8 images viewing the recorded pictures ----

struct PixmanReplay {
    std::vector<std::unique_ptr<PixmanPicture>> pictures;
    std::map<int, pixman_image_t*> views;  // by recorded handle, its rectangle; not the back buffer
    // Each op's target (null: the back buffer) and image.
    std::vector<std::pair<pixman_image_t*, pixman_image_t*>> opViews;
    std::vector<std::vector<uint8_t>> glyphBytes;
    std::vector<pixman_image_t*> glyphs;      // by op index, a8 coverage
    std::vector<pixman_image_t*> colors;      // by op index, a glyph's colour
    std::unique_ptr<PixmanPicture> inverted;  // a subtractive draw's target rectangle, 255 - t
    pixman_image_t* white = nullptr;
    std::map<int, pixman_image_t*> strengths;  // solid masks of that alpha

    pixman_image_t* strength(int alpha) {
        pixman_image_t*& mask = strengths[alpha];
        if (mask == nullptr) {
            pixman_color_t color{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
            mask = pixman_image_create_solid_fill(&color);
        }
        return mask;
    }

    void Release() {
        for (auto& [handle, view] : views) pixman_image_unref(view);
        for (auto* list : {&glyphs, &colors}) {
            for (pixman_image_t* image : *list) {
                if (image) pixman_image_unref(image);
            }
        }
        for (auto& [alpha, mask] : strengths) pixman_image_unref(mask);
        if (white) pixman_image_unref(white);
        *this = PixmanReplay{};
    }
} s_pixman;

pixman_color_t PixmanColor(uint32_t color) {
    auto channel = [&](int shift) { return static_cast<uint16_t>(((color >> shift) & 0xFFu) * 257); };
    return pixman_color_t{channel(16), channel(8), channel(0), 0xFFFF};
}

void SetUpPixman() {
    s_pixman.Release();
    const DrawLog& log = Frame().log;
    pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    s_pixman.white = pixman_image_create_solid_fill(&white);
    for (const Surface& picture : log.pictures)
        s_pixman.pictures.push_back(std::make_unique<PixmanPicture>(picture));
    for (const auto& [handle, image] : log.images) {
        if (handle == kBackBuffer) continue;
        PixmanPicture& picture = *s_pixman.pictures[image.picture];
        s_pixman.views[handle] = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, image.width, image.height,
            picture.pixels.data() + image.y * picture.width + image.x, picture.width * 4);
    }
    for (const DrawOp& op : log.ops) {
        auto view = [](int handle) { return handle < 0 ? nullptr : s_pixman.views.at(handle); };
        s_pixman.opViews.emplace_back(view(op.target), view(op.handle));
    }
    s_pixman.glyphBytes.resize(log.ops.size());
    s_pixman.glyphs.assign(log.ops.size(), nullptr);
    s_pixman.colors.assign(log.ops.size(), nullptr);
    for (size_t i = 0; i < log.ops.size(); ++i) {
        const DrawOp& op = log.ops[i];
        if (op.kind != DrawOpKind::kCoverage) continue;
        const int stride = (op.width + 3) / 4 * 4;  // pixman's rows are whole 32-bit words
        std::vector<uint8_t>& bytes = s_pixman.glyphBytes[i];
        bytes.assign(static_cast<size_t>(stride) * op.height, 0);
        for (int y = 0; y < op.height; ++y)
            std::copy_n(op.coverage.data() + y * op.width, op.width, bytes.data() + y * stride);
        s_pixman.glyphs[i] = pixman_image_create_bits(PIXMAN_a8, op.width, op.height,
                                                      reinterpret_cast<uint32_t*>(bytes.data()), stride);
        pixman_color_t color = PixmanColor(op.color);
        s_pixman.colors[i] = pixman_image_create_solid_fill(&color);
    }
}

// pixman has no subtraction, and its DIFFERENCE (the subtractive row's stand-in) gives |t - s|, not 0,
// where the frame's dark ground lies below the mask. Saturated subtraction is inverted saturated
// addition, t - s = 255 - ((255 - t) + s), and pixman inverts: OUT_REVERSE of white through a
// component-alpha mask m leaves 255 - m in each channel. So the target's rectangle is inverted into a
// scratch image, the source ADDed through the strength as a solid mask (pre-scaling it on the way), and
// the sum inverted back: the same pixels as ours, exactly.
void PixmanSubtract(pixman_image_t* source, int width, int height, int strength, pixman_image_t* target,
                    int x, int y) {
    if (!s_pixman.inverted || s_pixman.inverted->width != width || s_pixman.inverted->height != height)
        s_pixman.inverted = std::make_unique<PixmanPicture>(Surface(width, height, false));
    pixman_image_t* inverted = s_pixman.inverted->image;
    pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    pixman_rectangle16_t all{0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
    pixman_rectangle16_t box{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(width),
                             static_cast<uint16_t>(height)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, inverted, &white, 1, &all);
    pixman_image_set_component_alpha(target, 1);
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, s_pixman.white, target, inverted, 0, 0, x, y, 0, 0, width,
                             height);
    pixman_image_set_component_alpha(target, 0);
    pixman_image_composite32(PIXMAN_OP_ADD, source, s_pixman.strength(strength), inverted, 0, 0, 0, 0, 0, 0,
                             width, height);
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, target, &white, 1, &box);
    pixman_image_set_component_alpha(inverted, 1);
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, s_pixman.white, inverted, target, 0, 0, 0, 0, x, y, width,
                             height);
    pixman_image_set_component_alpha(inverted, 0);
}

// Our nearest-neighbour scaled draw about (cx, cy) as a pixman transform and composite.
void PixmanScaled(pixman_image_t* view, const LoggedImage& image, const DrawOp& op, pixman_image_t* target) {
    const double hw = image.width * 0.5, hh = image.height * 0.5;
    const double ex = hw * op.scale, ey = hh * op.scale;
    const int x0 = static_cast<int>(std::floor(op.x1 - ex)), x1 = static_cast<int>(std::ceil(op.x1 + ex));
    const int y0 = static_cast<int>(std::floor(op.y1 - ey)), y1 = static_cast<int>(std::ceil(op.y1 + ey));
    const double k = 1 / op.scale;
    PixmanNearestTransform(view, k, 0, 0, k, (x0 - op.x1) * k + hw, (y0 - op.y1) * k + hh, 64);
    pixman_image_composite32(PIXMAN_OP_OVER, view, nullptr, target, 0, 0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    pixman_image_set_transform(view, nullptr);
}

// The draws this replay cannot give as our renderer does: empty when it can give them all.
std::string PixmanCannot() {
    for (const DrawOp& op : Frame().log.ops) {
        const bool imageDraw =
            op.kind == DrawOpKind::kImage || op.kind == DrawOpKind::kPart || op.kind == DrawOpKind::kRotated;
        if (!imageDraw && op.kind != DrawOpKind::kRect && op.kind != DrawOpKind::kCoverage &&
            op.kind != DrawOpKind::kClear)
            return "draw kind " + std::to_string(static_cast<int>(op.kind)) + " not replayed";
        if (op.mirror != 0 || (op.kind == DrawOpKind::kRotated && op.angle != 0.0) ||
            (op.kind == DrawOpKind::kRect && op.filled == 0))
            return "mirrored, turned or outlined draws not replayed";
        if (op.mode == kBlendAlpha || op.mode == kBlendAdd ||
            (op.mode == kBlendSub && op.kind != DrawOpKind::kImage))
            return "blend mode " + std::to_string(op.mode) + " not replayed";
        if (op.target != kBackBuffer &&
            Frame().log.pictures[Frame().log.images.at(op.target).picture].hasAlpha)
            return "draws onto images with alpha not replayed";
    }
    return "";
}

void DrawPixman(pixman_image_t* backBuffer) {
    const DrawLog& log = Frame().log;
    for (size_t i = 0; i < log.ops.size(); ++i) {
        const DrawOp& op = log.ops[i];
        const auto [targetView, view] = s_pixman.opViews[i];
        pixman_image_t* target = targetView != nullptr ? targetView : backBuffer;
        const LoggedImage* image = Resolved()[i].image;
        const pixman_op_t copyOrOver = Resolved()[i].blends ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
        switch (op.kind) {
            case DrawOpKind::kImage:
                if (op.mode == kBlendSub) {
                    PixmanSubtract(view, image->width, image->height, op.strength, target, op.x1, op.y1);
                    break;
                }
                pixman_image_composite32(copyOrOver, view, nullptr, target, 0, 0, 0, 0, op.x1, op.y1,
                                         image->width, image->height);
                break;
            case DrawOpKind::kPart:
                pixman_image_composite32(copyOrOver, view, nullptr, target, op.srcX, op.srcY, 0, 0, op.x1,
                                         op.y1, op.width, op.height);
                break;
            case DrawOpKind::kRotated:
                PixmanScaled(view, *image, op, target);
                break;
            case DrawOpKind::kRect: {
                pixman_color_t color = PixmanColor(op.color);
                pixman_rectangle16_t box{static_cast<int16_t>(op.x1), static_cast<int16_t>(op.y1),
                                         static_cast<uint16_t>(op.x2 - op.x1),
                                         static_cast<uint16_t>(op.y2 - op.y1)};
                pixman_image_fill_rectangles(PIXMAN_OP_SRC, target, &color, 1, &box);
                break;
            }
            case DrawOpKind::kCoverage:
                pixman_image_composite32(PIXMAN_OP_OVER, s_pixman.colors[i], s_pixman.glyphs[i], target, 0, 0,
                                         0, 0, op.x1, op.y1, op.width, op.height);
                break;
            case DrawOpKind::kClear: {
                pixman_color_t black{0, 0, 0, 0xFFFF};
                pixman_rectangle16_t all{0, 0, static_cast<uint16_t>(pixman_image_get_width(target)),
                                         static_cast<uint16_t>(pixman_image_get_height(target))};
                pixman_image_fill_rectangles(PIXMAN_OP_SRC, target, &black, 1, &all);
                break;
            }
            default:
                break;
        }
    }
}

// ---- SDL2: surfaces holding the recorded pictures, glyphs as pre-rendered images ----

struct SdlReplay {
    std::vector<std::unique_ptr<SdlPicture>> pictures;
    std::vector<std::unique_ptr<SdlPicture>> glyphs;  // by op index: the colour with the coverage as alpha
} s_sdl;

void SetUpSdl() {
    const DrawLog& log = Frame().log;
    s_sdl = SdlReplay{};
    for (const Surface& picture : log.pictures)
        s_sdl.pictures.push_back(std::make_unique<SdlPicture>(picture));
    s_sdl.glyphs.resize(log.ops.size());
    for (size_t i = 0; i < log.ops.size(); ++i) {
        const DrawOp& op = log.ops[i];
        if (op.kind != DrawOpKind::kCoverage) continue;
        Surface glyph(op.width, op.height, true);
        for (size_t k = 0; k < glyph.pixels.size(); ++k)
            glyph.pixels[k] = uint32_t{op.coverage[k]} << 24 | (op.color & 0x00FFFFFFu);
        s_sdl.glyphs[i] = std::make_unique<SdlPicture>(glyph);
    }
}

std::string SdlCannot() {
    for (const DrawOp& op : Frame().log.ops) {
        if (op.kind == DrawOpKind::kRotated && op.angle != 0.0) return "surfaces cannot turn";
    }
    return PixmanCannot();  // the same kinds and modes, but for the subtraction, which is left out
}

void DrawSdl(SDL_Surface* backBuffer) {
    const DrawLog& log = Frame().log;
    for (size_t i = 0; i < log.ops.size(); ++i) {
        const DrawOp& op = log.ops[i];
        const OpImages& images = Resolved()[i];
        SDL_Surface* target =
            images.target == nullptr ? backBuffer : s_sdl.pictures[images.target->picture]->surface;
        const LoggedImage* image = images.image;
        SDL_Surface* source = image == nullptr ? nullptr : s_sdl.pictures[image->picture]->surface;
        if (source != nullptr)
            SDL_SetSurfaceBlendMode(source, images.blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        switch (op.kind) {
            case DrawOpKind::kImage: {
                if (op.mode == kBlendSub) break;  // no subtractive blend
                SDL_Rect from{image->x, image->y, image->width, image->height}, at{op.x1, op.y1, 0, 0};
                SDL_BlitSurface(source, &from, target, &at);
                break;
            }
            case DrawOpKind::kPart: {
                SDL_Rect from{image->x + op.srcX, image->y + op.srcY, op.width, op.height},
                    at{op.x1, op.y1, 0, 0};
                SDL_BlitSurface(source, &from, target, &at);
                break;
            }
            case DrawOpKind::kRotated: {
                const int w = static_cast<int>(image->width * op.scale),
                          h = static_cast<int>(image->height * op.scale);
                SDL_Rect from{image->x, image->y, image->width, image->height},
                    at{op.x1 - w / 2, op.y1 - h / 2, w, h};
                SDL_BlitScaled(source, &from, target, &at);
                break;
            }
            case DrawOpKind::kRect: {
                SDL_Rect box{op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1};
                SDL_FillRect(target, &box, op.color | 0xFF000000u);
                break;
            }
            case DrawOpKind::kCoverage: {
                SDL_Rect at{op.x1, op.y1, 0, 0};
                SDL_BlitSurface(s_sdl.glyphs[i]->surface, nullptr, target, &at);
                break;
            }
            case DrawOpKind::kClear:
                SDL_FillRect(target, nullptr, 0xFF000000u);
                break;
            default:
                break;
        }
    }
}

PeerCase FrameCase() {
    PeerCase c;
    c.name = "play frame of the darkest stage";
    c.paint = [](Surface& s) { s.pixels = StartPicture().pixels; };
    c.setUp = [] {
        Frame();
        SetUpOurs();
        SetUpPixman();
        SetUpSdl();
    };
    c.ours = DrawOurs;
    c.pixman = DrawPixman;
    c.sdl = DrawSdl;
    c.unable = [](const std::string& library, const Surface& ours) {
        if (library == "ours") return CheckOurs(ours);
        if (!s_recordError.empty()) return s_recordError;
        return library == "pixman" ? PixmanCannot() : SdlCannot();
    };
    c.sdlNote = "no subtractive blend: the darkness is left out";
    return c;
}

struct Registration {
    Registration() {
        const PeerCase frame = FrameCase();
        RegisterPeerCase(frame);
        AddEarlySetUp([name = "peers/" + frame.name + "/"](const std::string& filter) {
            for (const char* library : {"ours", "pixman", "sdl"}) {
                if (FilterSelects(filter, name + library)) {
                    Frame();
                    return;
                }
            }
        });
    }
} s_registration;

}  // namespace
