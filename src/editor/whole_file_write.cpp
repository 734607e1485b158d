/*
 * Hands one buffer to ReplaceWholeFile as a single part, writing through g_StageFileWriteCall so
 * tests can swap the write.
 */
#include "editor/whole_file_write.h"

#include <unistd.h>

#include "platform/fresh_file.h"

ssize_t (*g_StageFileWriteCall)(int fd, const void* data, size_t size) = ::write;

bool WriteStageFile(const char* path, const char* data, size_t length, std::string& reason) {
    ReplaceRules rules;
    rules.write = g_StageFileWriteCall;
    return ReplaceWholeFile(path, reinterpret_cast<const unsigned char*>(data), &length, 1, rules, reason);
}
