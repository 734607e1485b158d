// Area 7: the final stage. Legend: stage_files.cpp.
#include "stages.h"

void AddArea7Stages(std::vector<StageDesign>& s) {
    // clang-format off
    // Area 7: the deepest room, everything at once. The guard's short walk never leaves the crossing
    // unguarded, so the block pushed into the crossing stops it there, and pushed on holds the plate of
    // the door; the potion's extra slime plugs the laser; a warp leads to the item's switch.
    // The trigger hangs in the wall beside the exit: under it the closing messages start.
    StageDesign last{37,
                     {{"#######DD#######",
                       "#..............#",
                       "#......9.......#",
                       "#...B..........#",
                       "####.###########",
                       "###Z..##########",
                       "####.###########",
                       "#...........#..#",
                       "#...P......w#.W#",
                       "#...........#S.#",
                       "#######f########",
                       "#?.....a..+....#",
                       "#G.............#",
                       "#######.&#######",
                       "#######..#######",
                       "#######EE#######"}},
                     {},
                     {}};
    last.symbols = {{'P', {255, -1, 192, 51}}, {'a', {10, 194, 255, 255}}};
    AddPatrol(last, 0, 3, 5, 5, 5, 2);
    s.push_back(last);
    // Pages 2 to 8 are the closing messages of the final trigger. Page 8 only marks their end and the
    // window never types it; page 7 is typed after the Z that closes page 6 and would be cut at once,
    // so it stays empty and every closing line is read before that Z.
    s.back().pages = {{"最深部"},
                      {"研究所の", "奥の奥で", "何かが目を", "覚ました。"},
                      {"いいえ、", "目を覚ましたのは", "Ｓのほう。"},
                      {"たくさんの", "仲間が道を", "つくってくれた。"},
                      {"ありがとう。", "みんなの", "おかげです。"},
                      {"さあ、外へ。"},
                      {},
                      {},
                      {"最後の部屋。", "これまでに", "覚えたことを", "全部使おう。", "Ｓは一つだけ。"},
                      {"出口の手前、", "光の下に立てば", "旅は終わる。", "出口から出れば", "記録が残る。"}};
    // clang-format on
}
