// The title scene: start and end items.
#pragma once

// 0 start, 1 end.
extern int g_TitleCursor;
// Animation of the selected item, counting down 83..-1 and starting again.
extern int g_TitleBlink;
// Raised by the end item; the kit is shut down in the same frame.
extern unsigned char g_QuitRequest;

void UpdateTitle();
void DrawTitle();
