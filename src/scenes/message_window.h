// The message queue and the message window to the right of the play field.
#pragma once

constexpr int kMessageQueueSize = 30;

// Page numbers, -1 for a free entry; entry 0 is the head.
extern int g_MessageQueue[kMessageQueueSize];
// Per entry: -1 the current stage's text, k >= 0 item text k.
extern int g_MessageKind[kMessageQueueSize];
// Raised when pages are added to an empty queue.
extern int g_MessageStart;
// 1 while a text forbids the slime to walk.
extern int g_TextLock;

// Once per drawn play frame: types the head page and draws the window.
void UpdateMessageWindow();
// Forgets the lines and icons shown so far.
void ClearMessageWindow();
// Empties the queue.
void ResetMessageQueue();
