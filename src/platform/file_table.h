// The open files behind file handles: each holds the whole file and a read position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct OpenFile {
    std::vector<uint8_t> bytes;
    size_t pos = 0;

    bool AtEnd() const { return pos >= bytes.size(); }
    int Peek() const { return AtEnd() ? -1 : bytes[pos]; }
};

// The open file behind a file handle, nullptr for 0, a released handle or another kind.
OpenFile* FindOpenFile(int handle);
