// Font handles and text drawing.
#include "platform/handles.h"
#include "platform/text.h"

int ReleaseFont(int handle) {
    if (!HandleIsKind(handle, HandleKind::kFont)) return -1;
    return -1;
}

void ReleaseAllFonts() {}
