// The font handle table shared by the text operations.
#pragma once

#include "platform/font.h"

// The live font of a handle, or nullptr.
Font* LookupFont(int handle);
// Handle indexes handed out so far; released ones look up as nullptr.
int FontSlotCount();
