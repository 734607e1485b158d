// Draw target and blend state shared by every draw.
#include <algorithm>

#include "platform/draw.h"
#include "platform/render_internal.h"
#include "platform/surface.h"

namespace {

// The defaults are the start-up state: the back buffer as target, no blending and full strength;
// ResetRenderState restores exactly these.
struct RenderState {
    int target = kBackBuffer;
    int blendMode = kBlendNone;
    int blendStrength = 255;
};

RenderState& State() {
    static RenderState state;
    return state;
}

}  // namespace

// Packs opaque ARGB with alpha forced to 0xFF, clamping each channel first, so (300, -5, 128)
// gives 0xFFFF0080.
unsigned int PackColor(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// A mode outside kBlendNone..kBlendSub returns -1 and leaves the state untouched, while an
// out-of-range strength is clamped rather than rejected.
int SelectBlendMode(int mode, int strength) {
    if (mode < kBlendNone || mode > kBlendSub) return -1;
    State().blendMode = mode;
    State().blendStrength = std::clamp(strength, 0, 255);
    return 0;
}

int SelectDrawTarget(int handle) {
    ImageRef ref;
    if (handle != kBackBuffer && (!LookupImage(handle, ref) || !ref.drawable)) return -1;
    State().target = handle;
    return 0;
}

int CurrentDrawTarget() {
    ImageRef ref;
    // A released target image falls back to the back buffer rather than naming a dead surface.
    if (!LookupImage(State().target, ref)) State().target = kBackBuffer;
    return State().target;
}

// Re-checks the target on every call, so an image freed or no longer drawable since it was
// selected quietly sends drawing back to the back buffer.
Surface& CurrentTargetSurface() {
    ImageRef ref;
    if (State().target != kBackBuffer && LookupImage(State().target, ref) && ref.drawable)
        return *ref.surface;
    State().target = kBackBuffer;
    return BackBuffer();
}

int CurrentBlendMode() { return State().blendMode; }
int CurrentBlendStrength() { return State().blendStrength; }

void ResetRenderState() { State() = RenderState{}; }
