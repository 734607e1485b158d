// The window's typing and drawing are not built yet; the queue itself is.
#include "scenes/message_window.h"

int g_MessageQueue[kMessageQueueSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_MessageKind[kMessageQueueSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_MessageStart = 0;
int g_TextLock = 0;

void UpdateMessageWindow() {}
void ClearMessageWindow() {}

void ResetMessageQueue() {
    for (int i = 0; i < kMessageQueueSize; ++i) {
        g_MessageQueue[i] = -1;
        g_MessageKind[i] = -1;
    }
}
