#include "system/key.h"

#include <climits>

#include "platform/input.h"

void CKey::UpdateCounters() {
    char state[256] = {};
    ReadKeyboardState(state);
    for (int i = 0; i < 256; ++i) {
        // A key held for the whole run keeps counting; it stops at INT_MAX rather than wrap negative.
        if (state[i] == 0) {
            count[i] = 0;
        } else if (count[i] < INT_MAX) {
            ++count[i];
        }
    }
    X = count[kKeyX];
    Z = count[kKeyZ];
    Up = count[kKeyUp];
    Down = count[kKeyDown];
    Right = count[kKeyRight];
    Left = count[kKeyLeft];
    Escape = count[kKeyEscape];
}
