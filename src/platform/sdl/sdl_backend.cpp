// Placeholder until the SDL window lands: opens nothing.
#include "platform/backend.h"

namespace {

// Each override does nothing: Open and Pump return false, LoadSound returns -1, and Milliseconds
// always reports zero.
class SdlBackend : public Backend {
public:
    bool Open(int, int, const std::string&, bool) override { return false; }
    void SetCaption(const std::string&) override {}
    void Close() override {}
    bool Pump(InputSnapshot&, std::vector<std::string>&) override { return false; }
    void Present(const Surface&) override {}
    uint32_t Milliseconds() override { return 0; }
    int LoadSound(const std::vector<uint8_t>&, const std::string&, int) override { return -1; }
    void FreeSound(int) override {}
    void PlaySound(int, bool) override {}
    void StopSound(int) override {}
    void SetSoundVolume(int, int) override {}
    bool IsSoundPlaying(int) override { return false; }
};

}  // namespace

// One function-local instance, built on the first call, serves as the backend for the whole
// process.
Backend& TheBackend() {
    static SdlBackend backend;
    return backend;
}
