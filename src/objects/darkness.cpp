#include "objects/darkness.h"

#include "platform/image.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"

Darkness_c::Darkness_c(int floor, int x, int y, int complete)
    : CCbase(floor, x, y, g_DarknessList.count, LiveCell(floor, LinkLayer, x, y)),
      maskImage(CreateDrawableImage(512, 512, 0)),
      complete(complete != 0 ? 1 : 0) {}

void Darkness_c::Update() {}

void Darkness_c::Draw() {}

void Darkness_c::ReleaseMask() {
    if (maskImage != -1) ReleaseImageHandle(maskImage, 0);
    maskImage = -1;
}
