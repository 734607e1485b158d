// Writing a file that will replace another only once it is whole: the new bytes go to a file created
// fresh beside the target, which its caller renames over the target.
#pragma once

#include <cstddef>
#include <sys/types.h>

// Creates path new for writing (O_EXCL, O_NOFOLLOW): never a file someone else opened, never through a
// link planted under the name. Whatever stands under the name first (a leftover of an interrupted write,
// a link, a FIFO) is unlinked: the name itself, never what a link names. The descriptor, or -1 with errno.
int CreateFreshFile(const char* path, mode_t mode = 0666);

// Writes every byte through write, the system's write(2) unless a test plays a failing disk. False with
// errno when some could not be written (ENOSPC for a write that took nothing).
bool WriteAllBytes(int fd, const void* data, size_t length,
                   ssize_t (*write)(int, const void*, size_t) = nullptr);
