/*
 * Each call returns a function-local static buffer of at least count elements; a larger request
 * reallocates and invalidates earlier pointers.
 */
#include "platform/render_scratch.h"

#include <vector>

uint32_t* ScratchPixels(size_t count) {
    static std::vector<uint32_t> pixels;
    if (pixels.size() < count) pixels.resize(count);
    return pixels.data();
}

int* ScratchIndices(size_t count) {
    static std::vector<int> indices;
    if (indices.size() < count) indices.resize(count);
    return indices.data();
}
