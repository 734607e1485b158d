#include "scenes/message_window.h"

#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "scenes/text_files.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

int g_MessageQueue[kMessageQueueSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_MessageKind[kMessageQueueSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_MessageStart = 0;
int g_TextLock = 0;

int g_MessagePrinting = 0;
int g_MessageFrame = 0;
int g_MessageLine = 0;
int g_MessageByte = 0;
int g_MessageBlink = 0;
char g_MessageLineBuffer[kLineSlots][3];

TextLine_c* g_TextLines[kWindowLineCount];
int g_TextLineCount = 0;
TextIcon_c* g_TextIcons[kWindowLineCount];
int g_TextIconCount = 0;

namespace {

constexpr int kPanelX = 540;
constexpr int kSlotWidth = 12;
constexpr int kLineHeight = 24;
constexpr int kPanelTop = 8;
constexpr int kTypingInterval = 2;
constexpr int kBlinkPeriod = 30;
constexpr int kPromptX = 540;
constexpr int kPromptY = 340;

const char kLockLetter[] = "Ｔ";
const char kUnlockLetter[] = "Ｇ";

// An icon's 32 x 32 picture is drawn scaled into its two-space gap, 24 x 24, the height of a line:
// a letter's ink fills the top 20 rows of its line, so the picture covers no letter of its own line
// nor of the lines above and below, and icons on neighbouring lines only touch.
constexpr int kIconGap = 2 * kSlotWidth;
constexpr double kIconScale = static_cast<double>(kIconGap) / 32;

// Tile of each icon kind; kind 0 is the slime's first picture instead.
constexpr int kIconTiles[kIconLetterCount] = {-1, 132, 84, 52, 144, 23, 48, 55, 89, 90, 88, 192, 54};

// Lines and icons live in fixed storage: a line of the window is always the same page line, and a
// page holds at most kWindowLineCount icons, so typing never allocates.
TextLine_c s_LinePool[kWindowLineCount];
TextIcon_c s_IconPool[kWindowLineCount];

bool QueueEmpty() { return g_MessageQueue[0] == -1; }

int LineY(int line) { return kLineHeight * line + kPanelTop; }

// The head page's line, "" beyond the store (pages of 32 or more, unknown kinds, line 16).
const char* HeadLine(int line) {
    const int kind = g_MessageKind[0];
    const int slot = kind >= 0 ? kItemTextSlot + kind : g_Stage;
    return TextLineAt(slot, g_MessageQueue[0], line);
}

void PopHead() {
    for (int i = 0; i + 1 < kMessageQueueSize; ++i) {
        g_MessageQueue[i] = g_MessageQueue[i + 1];
        g_MessageKind[i] = g_MessageKind[i + 1];
    }
    g_MessageQueue[kMessageQueueSize - 1] = -1;
    g_MessageKind[kMessageQueueSize - 1] = -1;
}

int IconKindOf(const char* character) {
    for (int kind = 0; kind < kIconLetterCount; ++kind) {
        if (g_IconLetters[kind][0] != '\0' && std::strcmp(character, g_IconLetters[kind]) == 0) return kind;
    }
    return -1;
}

void FinishLine() {
    g_MessageByte = 0;
    if (g_MessageLine >= 0 && g_MessageLine < kWindowLineCount) {
        TextLine_c& line = s_LinePool[g_MessageLine];
        line.x = kPanelX;
        line.y = LineY(g_MessageLine);
        line.visible = g_MessageLine != 0;
        std::memcpy(line.slots, g_MessageLineBuffer, sizeof line.slots);
        g_TextLines[g_MessageLine] = &line;
    }
    std::memset(g_MessageLineBuffer, 0, sizeof g_MessageLineBuffer);
    ++g_TextLineCount;
    ++g_MessageLine;
}

// One character of the head page, or the end of its line.
void TypeStep() {
    const char* text = HeadLine(g_MessageLine);
    const int at = g_MessageByte;
    int length = text[at] == '\0' ? 0 : MbcsCharLength(text + at);
    // The loader keeps lines short enough for the slots; a longer line still ends at the last slot.
    if (at + length > kMaxTextLineLength) length = 0;

    if (length == 0) {
        g_MessageLineBuffer[at][0] = '\0';
        FinishLine();
    } else {
        char* slot = g_MessageLineBuffer[at];
        slot[0] = text[at];
        slot[1] = length == 2 ? text[at + 1] : '\0';
        slot[2] = '\0';
        const int kind = IconKindOf(slot);
        if (kind >= 0) {
            std::memcpy(slot, "  ", 3);
            // Icons beyond the window's capacity keep their gap but show no picture.
            if (g_TextIconCount < kWindowLineCount) {
                TextIcon_c& icon = s_IconPool[g_TextIconCount];
                icon.x = kPanelX + kSlotWidth * at;
                icon.y = LineY(g_MessageLine);
                icon.kind = kind;
                g_TextIcons[g_TextIconCount++] = &icon;
            }
        }
        if (std::strcmp(slot, kLockLetter) == 0) {
            g_TextLock = 1;
            slot[0] = '\0';
        } else if (std::strcmp(slot, kUnlockLetter) == 0) {
            g_TextLock = 0;
            slot[0] = '\0';
        }
        g_MessageByte += length;
    }

    if (HeadLine(g_MessageLine)[0] == '\0') {
        PopHead();
        g_MessageLine = 0;
        g_MessageByte = 0;
        g_MessagePrinting = 0;
    }
    g_MessageFrame = 0;
}

void DrawSlots(int x, int y, const char (&slots)[kLineSlots][3], unsigned int color) {
    for (int i = 0; i < kLineSlots; ++i) {
        // An empty slot draws nothing, so it is not handed to the font at all.
        if (slots[i][0] != '\0') DrawFormattedText(x + kSlotWidth * i, y, color, g_Font20, "%s", slots[i]);
    }
}

void DrawWindow() {
    const unsigned int black = PackColor(0, 0, 0);
    if (g_MessageLine != 0) DrawSlots(kPanelX, LineY(g_MessageLine), g_MessageLineBuffer, black);
    for (int i = 0; i < kWindowLineCount; ++i) {
        const TextLine_c* line = g_TextLines[i];
        if (line != nullptr && line->visible) DrawSlots(line->x, line->y, line->slots, black);
    }
    for (int i = 0; i < g_TextIconCount; ++i) DrawTextIcon(*g_TextIcons[i]);
}

void StartPage() {
    g_MessagePrinting = 1;
    ClearMessageWindow();
}

}  // namespace

void AddMessagePage(int page, int kind) {
    // -1 marks a free entry, so no negative page can be told apart from one.
    if (page < 0) return;
    if (QueueEmpty()) g_MessageStart = 1;
    for (int i = 0; i < kMessageQueueSize; ++i) {
        if (g_MessageQueue[i] == -1) {
            g_MessageQueue[i] = page;
            g_MessageKind[i] = kind;
            return;
        }
    }
}

void UpdateMessageWindow() {
    if (++g_MessageBlink >= kBlinkPeriod) g_MessageBlink = 0;

    if (g_MessagePrinting == 0 && !QueueEmpty() && g_MessageStart == 0 && g_MessageBlink < kBlinkPeriod / 2) {
        DrawFormattedText(kPromptX, kPromptY, PackColor(255, 255, 255), g_Font20, "PRESSZ!!");
    }

    if (g_MessagePrinting == 1) ++g_MessageFrame;
    if (g_MessageFrame >= kTypingInterval && !QueueEmpty()) TypeStep();

    DrawWindow();

    if (g_MessagePrinting == 0 && !QueueEmpty()) {
        if (CKey::GetInstance()->Z == 1) {
            StartPage();
        } else if (g_MessageStart == 1) {
            g_MessageStart = 0;
            StartPage();
        }
    }
}

int MisusedLetterAt(const char* line) {
    // Latin letters and digits: ASCII, and the full-width rows 0x824F-0x8258, 0x8260-0x8279, 0x8281-0x829A.
    auto latin = [](const char* c, int length) {
        const auto lead = static_cast<unsigned char>(c[0]);
        if (length == 1)
            return (lead >= '0' && lead <= '9') || (lead >= 'A' && lead <= 'Z') ||
                   (lead >= 'a' && lead <= 'z');
        const auto trail = static_cast<unsigned char>(c[1]);
        return lead == 0x82 && ((trail >= 0x4F && trail <= 0x58) || (trail >= 0x60 && trail <= 0x79) ||
                                (trail >= 0x81 && trail <= 0x9A));
    };
    auto icon = [](const std::string& c) {
        for (const char* letter : kIconLetterTexts)
            if (c == letter) return true;
        return false;
    };
    bool previousLatin = false;
    int iconAt = -1;  // an icon letter waiting to see what follows it
    for (int at = 0; line[at] != '\0';) {
        const int length = MbcsCharLength(line + at);
        const std::string c(line + at, static_cast<size_t>(length));
        const bool isLatin = latin(line + at, length);
        if (c == kLockLetter || c == kUnlockLetter) return at;
        if (iconAt >= 0 && isLatin) return iconAt;
        iconAt = -1;
        if (icon(c)) {
            if (previousLatin) return at;
            iconAt = at;
        }
        previousLatin = isLatin;
        at += length;
    }
    return -1;
}

void ClearMessageWindow() {
    for (TextLine_c*& line : g_TextLines) line = nullptr;
    for (TextIcon_c*& icon : g_TextIcons) icon = nullptr;
    g_MessageLine = 0;
    g_MessageByte = 0;
    g_TextLineCount = 0;
    g_TextIconCount = 0;
}

void ResetMessageQueue() {
    for (int i = 0; i < kMessageQueueSize; ++i) {
        g_MessageQueue[i] = -1;
        g_MessageKind[i] = -1;
    }
    ClearMessageWindow();
    g_MessagePrinting = 0;
    g_MessageFrame = 0;
}

void DrawTextIcon(const TextIcon_c& icon) {
    if (icon.kind < 0 || icon.kind >= kIconLetterCount) return;
    const int picture = icon.kind == 0 ? g_PlayerImage[0] : g_TileImage[kIconTiles[icon.kind]];
    DrawImageRotated(icon.x + kIconGap / 2, icon.y + kIconGap / 2, kIconScale, 0, picture, 1, 0);
}
