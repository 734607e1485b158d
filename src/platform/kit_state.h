// What the window, input and sound front ends share inside the platform layer.
#pragma once

#include "platform/backend.h"

// The input sampled at the latest PumpWindowMessages.
const InputSnapshot& CurrentInput();
