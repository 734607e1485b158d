// The words of the stages: hints at their text squares, item notes and the closing messages.
// A line holds at most ten full-width letters (the message panel's width) and no space.
#include "stage_text.h"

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
    {"itemtext4", {"ＤＮＡキー", "ホルダーを", "見つけた！"}},
    {"itemtext5", {"恒温チョコを", "見つけた！", "とけない。"}},
    {"itemtext6", {"何かを", "見つけた！"}},
    {"itemtext7", {"何かを", "見つけた！"}},
    {"hidden9", {"秘密の品を", "見つけた！"}},
    {"hidden10", {"もう一つの", "秘密の品！"}},
};

}  // namespace

std::vector<TextFile> AllTextFiles() {
    std::vector<TextFile> files;
    const auto stages = StagePages();
    for (int s = 0; s < 40; ++s) files.push_back({"text" + std::to_string(s), stages[s]});
    for (const ItemNote& item : kItemNotes) {
        files.push_back({item.name, {{"アイテム"}, item.note}});
    }
    return files;
}
