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

// Window state.
constexpr int kLineSlots = 128;       // character slots of a typed line, one per byte position
constexpr int kWindowLineCount = 32;  // finished lines and icons kept per page
extern int g_MessagePrinting;         // 1 while a page is being typed
extern int g_MessageFrame;            // frames counted while typing
extern int g_MessageLine;             // page line being typed, 0..16
extern int g_MessageByte;             // byte index within that line
extern int g_MessageBlink;            // 0..29, the prompt's blink clock
// The line being typed: slot b holds the character starting at byte b, or is empty.
extern char g_MessageLineBuffer[kLineSlots][3];

// A finished line of the window.
struct TextLine_c {
    int x = 0;
    int y = 0;
    char slots[kLineSlots][3] = {};
    unsigned char visible = 0;
};

// A picture standing in for an icon letter.
struct TextIcon_c {
    int x = 0;
    int y = 0;
    int kind = 0;  // 0..12, index into g_IconLetters
};

extern TextLine_c* g_TextLines[kWindowLineCount];  // by page line
extern int g_TextLineCount;
extern TextIcon_c* g_TextIcons[kWindowLineCount];
extern int g_TextIconCount;

// Queues one page of the given kind at the first free entry; raises g_MessageStart when the queue was
// empty. A full queue drops the page.
void AddMessagePage(int page, int kind);
// Once per drawn play frame: types the head page and draws the window.
void UpdateMessageWindow();
// Forgets the lines and icons shown so far.
void ClearMessageWindow();
// Empties the queue, clears the window and ends any page being typed.
void ResetMessageQueue();
// Draws one inline picture, scaled into its two-space gap.
void DrawTextIcon(const TextIcon_c& icon);
// Where a Shift-JIS text line would not read as written: the byte index of its first icon letter that
// stands beside another Latin letter or a digit (full- or half-width), so belongs to a word as the Ａ
// of ＤＮＡ does and would turn into a picture, or of its first lock letter, which shows nothing; -1
// when every letter reads as written. The text generator refuses such lines.
int MisusedLetterAt(const char* line);
