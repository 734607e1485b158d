// The switch channels: switches toggle them, plates hold them, and belts, doors, holes, darkness and
// hidden items follow them. Indexed by a cell's link value.
#pragma once

constexpr int kSwitchChannelCount = 1024;

extern int g_SwitchState[kSwitchChannelCount];

// The channel of a link value. Link values come from stage files, so one outside 0..1023 gets a
// scratch cell that reads 0 and forgets what is written to it.
int& SwitchChannel(int link);
// Every channel off, so nothing of an earlier stage or attempt leaks into the next.
void ClearSwitchChannels();
