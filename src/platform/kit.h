// The game's view of the platform kit: every operation the game calls, by concern.
#pragma once

#include "platform/window.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/sound.h"
#include "platform/input.h"
#include "platform/file.h"
#include "platform/clock.h"
