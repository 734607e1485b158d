// One release for every kind of kit handle.
#include "platform/file.h"
#include "platform/handles.h"

int ReleaseAnyHandle(int handle) {
    if (HandleIsKind(handle, HandleKind::kFile)) return ReleaseFile(handle);
    if (HandleIsKind(handle, HandleKind::kImage)) return ReleaseImage(handle);
    if (HandleIsKind(handle, HandleKind::kFont)) return ReleaseFont(handle);
    if (HandleIsKind(handle, HandleKind::kSound)) return ReleaseSound(handle);
    // A zero, negative, or unknown-kind handle is refused here without calling any per-kind
    // release.
    return -1;
}
