#include "objects/darkness.h"

#include <cmath>

#include "objects/block.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/ray.h"
#include "objects/switch_channels.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/resources.h"

namespace {

constexpr int kMaskSize = 512;
constexpr int kFieldTop = 88;
constexpr int kDarkStrength = 240;
// Lasers and enemies glimmer at a quarter of a light's size unless the darkness is complete.
constexpr double kGlimmerScale = 0.25;

// Each light level makes a light half as large again; negative levels shrink it.
double LightScale(int level) { return std::pow(1.5, level); }

}  // namespace

Darkness_c::Darkness_c(int floor, int x, int y, int complete)
    : CCbase(floor, x, y, g_DarknessList.count, LiveCell(floor, LinkLayer, x, y)),
      maskImage(CreateDrawableImage(kMaskSize, kMaskSize, 0)),
      complete(complete != 0 ? 1 : 0) {}

void Darkness_c::AddLight(int cx, int cy, double scale) { lights_.push_back(Light{cx, cy, scale}); }

void Darkness_c::Update() {
    if (floor != g_Floor) return;
    lights_.clear();
    if (g_Player != nullptr) {
        AddLight(g_Player->pixelX + 16, g_Player->pixelY + 16, LightScale(g_Player->lightLevel));
    }
    for (int i = 0; i < g_BlockList.count; ++i) {
        const Block_c& block = *g_BlockList.items[i];
        if (block.floor != floor || block.lightLevel == 0) continue;
        AddLight(32 * block.x + block.offsetX + 16, 32 * block.y + block.offsetY + 16,
                 LightScale(block.lightLevel));
    }
    if (complete == 0) {
        for (int i = 0; i < g_RayList.count; ++i) {
            const Ray_c& ray = *g_RayList.items[i];
            if (ray.floor == floor) AddLight(32 * ray.x + 16, 32 * ray.y + 16, kGlimmerScale);
        }
        for (int i = 0; i < g_EnemyList.count; ++i) {
            const Enemy_c& enemy = *g_EnemyList.items[i];
            if (enemy.floor == floor) AddLight(enemy.pixelX + 16, enemy.pixelY + 16, kGlimmerScale);
        }
    }
    SelectBlendMode(kBlendNone, 255);
    if (maskDrawn_ && lights_ == drawnLights_ && drawnLightImage_ == g_LightImage) {
        SelectDrawTarget(kBackBuffer);
        return;
    }
    // Enemies and lasers move every frame: their lights are stamped from pictures made once per scale.
    for (const Light& light : lights_) stamps_.Prepare(g_LightImage, light.scale);
    maskPlanned_ = false;
    // Without its own image the white box would land on the screen instead.
    if (SelectDrawTarget(maskImage) != 0) return;
    // A light punches a black hole, centred on field pixel (cx, cy), into the white mask.
    maskPlanned_ = stamps_.DrawOnWhite(lights_, kMaskSize);
    if (!maskPlanned_) {
        DrawRectShape(0, 0, kMaskSize, kMaskSize, PackColor(255, 255, 255), 1);
        for (const Light& light : lights_) {
            if (!stamps_.Draw(light.cx, light.cy, light.scale))
                DrawImageRotated(light.cx, light.cy, light.scale, 0.0, g_LightImage, 1, 0);
        }
    }
    SelectDrawTarget(kBackBuffer);
    drawnLights_ = lights_;
    drawnLightImage_ = g_LightImage;
    maskDrawn_ = true;
}

void Darkness_c::Draw() {
    // A switched-on channel lifts the darkness.
    if (link != kCellEmpty && SwitchChannel(link) == 1) return;
    if (floor != g_Floor) return;
    SelectBlendMode(kBlendSub, kDarkStrength);
    if (!maskPlanned_) {
        DrawImageAt(0, kFieldTop, maskImage, 1);
        SelectBlendMode(kBlendNone, 255);
        return;
    }
    // Where the mask is plain white every pixel loses the same: a box, with no mask pixel to read.
    for (const LightStamps::Rect& part : stamps_.WhiteParts())
        DrawRectShape(part.x0, kFieldTop + part.y0, part.x1, kFieldTop + part.y1, PackColor(255, 255, 255),
                      1);
    for (const LightStamps::Rect& part : stamps_.LitParts())
        DrawImagePart(part.x0, kFieldTop + part.y0, part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0,
                      maskImage, 1, 0);
    SelectBlendMode(kBlendNone, 255);
}

void Darkness_c::ReleaseMask() {
    if (maskImage != -1) ReleaseImageHandle(maskImage, 0);
    maskImage = -1;
    stamps_.Release();
    maskDrawn_ = false;
    maskPlanned_ = false;
}
