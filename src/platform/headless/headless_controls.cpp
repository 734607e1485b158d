// The controls of headless.h over the one headless backend.
#include <algorithm>
#include <cstring>

#include "platform/headless.h"
#include "platform/headless/headless_backend.h"

void HeadlessSetKeys(const uint8_t keys[256]) {
    uint8_t* held = TheHeadlessBackend().scripted.keys;
    // Any nonzero entry is stored as 1.
    for (int i = 0; i < 256; ++i) held[i] = keys[i] ? 1 : 0;
}

void HeadlessSetKey(int scanCode, bool held) {
    // Scan codes outside 0..255 are ignored.
    if (scanCode < 0 || scanCode > 255) return;
    TheHeadlessBackend().scripted.keys[scanCode] = held ? 1 : 0;
}

void HeadlessReleaseAllKeys() { std::memset(TheHeadlessBackend().scripted.keys, 0, 256); }

void HeadlessSetMouse(int x, int y, int buttons) {
    InputSnapshot& input = TheHeadlessBackend().scripted;
    input.mouseX = x;
    input.mouseY = y;
    // Only the two low button bits are kept.
    input.mouseButtons = buttons & 3;
}

void HeadlessClickMouse(int x, int y, int buttons) {
    HeadlessBackend& backend = TheHeadlessBackend();
    backend.scripted.mouseX = x;
    backend.scripted.mouseY = y;
    // Clicks accumulate by OR until the next pump shows them as mousePressed; the held buttons are
    // left as they were.
    backend.pendingPresses |= buttons & 3;
}

void HeadlessDropFile(const std::string& path) { TheHeadlessBackend().pendingDrops.push_back(path); }

void HeadlessRequestClose() { TheHeadlessBackend().closeRequested = true; }

void HeadlessSetClock(uint32_t milliseconds) {
    HeadlessBackend& backend = TheHeadlessBackend();
    backend.clockAnchorMs = milliseconds;
    // Anchors at the current frame count, so the clock reads milliseconds now and advances from
    // there: set to 0, it reads 1000 sixty frames later.
    backend.clockAnchorFrame = backend.clockFrames;
}

int HeadlessPresentedFrames() { return TheHeadlessBackend().presentedFrames; }

const std::vector<SoundEvent>& HeadlessSoundEvents() { return TheHeadlessBackend().soundEvents; }

void HeadlessClearSoundEvents() { TheHeadlessBackend().soundEvents.clear(); }
