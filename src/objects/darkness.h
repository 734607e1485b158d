// Darkness over a whole floor, lit around the slime and other light sources.
#pragma once

#include <vector>

#include "objects/ccbase.h"
#include "objects/light_stamps.h"

class Darkness_c : public CCbase {
public:
    // Makes the object's own 512 x 512 mask image.
    Darkness_c(int floor, int x, int y, int complete);

    void Update() override;
    void Draw() override;

    // Gives the mask image and the light stamps back when the object is destroyed.
    void ReleaseMask();

    int maskImage = -1;
    int complete = 0;

private:
    using Light = LightStamps::Spot;
    void AddLight(int cx, int cy, double scale);

    // The lights of this frame, and those the mask was last drawn with: a frame whose lights are the
    // same keeps the mask as it is.
    std::vector<Light> lights_;
    std::vector<Light> drawnLights_;
    int drawnLightImage_ = -1;
    bool maskDrawn_ = false;
    // The mask is white outside the stamps' boxes, as they tell.
    bool maskPlanned_ = false;
    LightStamps stamps_;
};
