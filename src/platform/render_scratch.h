// Row buffers reused by every draw, so a frame allocates nothing once they have grown.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t* ScratchPixels(size_t count);
int* ScratchIndices(size_t count);
