// The words of the stages: hints at their text squares, item notes and the closing messages.
// A line holds at most ten full-width letters (the message panel's width) and no space.
#include "stage_text.h"

#include <iconv.h>

#include "scenes/message_window.h"
#include "stage_design.h"

namespace {

// Pages 1.. of the stage texts, by global stage number: the designs' own pages; the spare files
// 38 and 39 hold one page.
std::vector<std::vector<TextPage>> StagePages() {
    std::vector<std::vector<TextPage>> t(40);
    for (const StageDesign& design : AllStageDesigns())
        if (design.slot >= 0 && design.slot < 40) t[design.slot] = design.pages;
    t[38] = {{"予備のテキスト。"}};
    t[39] = {{"予備のテキスト。"}};
    return t;
}

// Item texts: kind k is slot 100 + k; the picked item queues page 2.
struct ItemNote {
    const char* name;
    TextPage note;
};

const ItemNote kItemNotes[10] = {
    {"itemtext0", {"半導体プリン", "を見つけた！", "ぷるぷる。"}},
    {"itemtext1", {"ポリカーボネイト", "カステラを", "見つけた！"}},
    {"itemtext2", {"メビウスの", "スルメを", "見つけた！"}},
    {"itemtext3", {"超伝導消しゴム", "を見つけた！"}},
    {"itemtext4", {"DNAキー", "ホルダーを", "見つけた！"}},
    {"itemtext5", {"恒温チョコを", "見つけた！", "とけない。"}},
    {"itemtext6", {"何かを", "見つけた！"}},
    {"itemtext7", {"何かを", "見つけた！"}},
    {"hidden9", {"秘密の品を", "見つけた！"}},
    {"hidden10", {"もう一つの", "秘密の品！"}},
};

// UTF-8 to code page 932.
bool ToShiftJis(const std::string& utf8, std::string& out, std::string& error) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        error = "no UTF-8 to CP932 converter";
        return false;
    }
    std::string in = utf8;
    out.assign(in.size() * 2 + 16, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1)) {
        error = "text not convertible to Shift-JIS: " + utf8;
        return false;
    }
    out.resize(out.size() - dstLeft);
    return true;
}

// Why the line cannot stand in a page, "" when it can.
std::string LineFault(const std::string& utf8, std::string& sjis) {
    std::string error;
    if (!ToShiftJis(utf8, sjis, error)) return error;
    // The message panel holds about 21 bytes; a space would split the line in two.
    if (sjis.size() > 20 || sjis.find(' ') != std::string::npos) return "line too wide or with a space";
    const int misused = MisusedLetterAt(sjis.c_str());
    if (misused >= 0)
        return "the letter at Shift-JIS byte " + std::to_string(misused) +
               " is an icon letter inside a word or a lock letter, which the window would not show as "
               "written";
    return "";
}

}  // namespace

bool TextFileBytes(const TextFile& file, std::string& bytes, std::string& error) {
    bytes = file.name + "\r\n";
    for (size_t p = 0; p < file.pages.size(); ++p) {
        const TextPage& page = file.pages[p];
        const std::string where = file.name + " page " + std::to_string(p + 1);
        if (page.size() > 12) {
            error = where + ": a page of more than 12 lines";
            return false;
        }
        // Each page opens with "@", so its text starts at line 1.
        bytes += "@\r\n";
        for (size_t l = 0; l < page.size(); ++l) {
            std::string sjis;
            const std::string fault = LineFault(page[l], sjis);
            if (!fault.empty()) {
                error = where + " line " + std::to_string(l + 1) + " \"" + page[l] + "\": " + fault;
                return false;
            }
            bytes += sjis + "\r\n";
        }
    }
    return true;
}

std::vector<TextFile> AllTextFiles() {
    std::vector<TextFile> files;
    const auto stages = StagePages();
    for (int s = 0; s < 40; ++s) files.push_back({"text" + std::to_string(s), stages[s]});
    for (const ItemNote& item : kItemNotes) {
        files.push_back({item.name, {{"アイテム"}, item.note}});
    }
    return files;
}
