/*
 * One int per switch channel, handed out by reference, with a scratch fallback for out-of-range
 * links.
 */
#include "objects/switch_channels.h"

#include <cstring>

int g_SwitchState[kSwitchChannelCount];

int& SwitchChannel(int link) {
    if (link >= 0 && link < kSwitchChannelCount) return g_SwitchState[link];
    static int scratch;
    scratch = 0;
    return scratch;
}

void ClearSwitchChannels() { std::memset(g_SwitchState, 0, sizeof g_SwitchState); }
