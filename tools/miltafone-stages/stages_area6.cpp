// Area 6: enemies, darkness and hidden items. Legend: stage_files.cpp.
#include "stage_symbols.h"
#include "stages.h"

void AddArea6Stages(std::vector<StageDesign>& s) {
    // clang-format off
    // Area 6, stage 1: two guards on the crossings. A slime caught while hardened leaves a block, and a
    // guard stops for good in front of a block: where it stops decides what the plate under it does.
    StageDesign e1{31,
                   {{"#######DD#######",
                     "####........####",
                     "####...2....####",
                     "####........####",
                     "#####.#.#.######",
                     "#####.Z...######",
                     "#######.########",
                     "###....3.....###",
                     "#####.#.#.######",
                     "#####.Z.P.######",
                     "#######.########",
                     "###.........####",
                     "###.........?###",
                     "###.........####",
                     "#######..#######",
                     "#######EE#######"}},
                   {},
                   {}};
    AddPatrol(e1, 0, 6, 5, 8, 5, 2);
    AddPatrol(e1, 0, 6, 9, 8, 9, 2);
    s.push_back(e1);
    s.back().pages = {{"見張り"},
                      {"Ｅは前の二マスを", "見張り、となりに", "来たものをやる。", "固まったまま", "やられると", "そこにブロックが", "残ります。"},
                      {"ブロックの前で", "Ｅは止まる。", "どこで止めるか", "よく考えて。"}};
    // Stage 2: one crate, two uses. Pushed into the guard's corridor it stops the guard, on the side the
    // guard comes from; pushed on, it holds the plate of the lower doors. The guard's walk spans the
    // crossing one cell either side, so no timing gets a slime past it while it walks. Stopped west of
    // the crate, the guard leaves the corridor's east end open, the only way to the item's switch.
    StageDesign e2{32,
                   {{"#######DD#######",
                     "#..............#",
                     "#......2.......#",
                     "#....B........##",
                     "#####3########S#",
                     "#...Z..........#",
                     "#####.##########",
                     "#..............#",
                     "#....Q.........#",
                     "#..............#",
                     "#..............#",
                     "#?.............#",
                     "#######ff#######",
                     "#..............#",
                     "#######..#######",
                     "#######EE#######"}},
                   {},
                   {}};
    AddPatrol(e2, 0, 4, 5, 6, 5, 2);
    s.push_back(e2);
    s.back().pages = {{"木箱"},
                      {"押せるブロックも", "Ｅを止める。", "Ｅがどちらから", "来るときに", "入れるか。"},
                      {"止まったＥは", "そのまま動かない。", "ブロックは", "また押せます。"}};
    // Stage 3: darkness. Stage blocks and the guard give light. A hardened slime holds the doors' plate;
    // another, dropped in the guard's way east of it, stops the guard on the item's plate.
    // The plate ends the guard's walk and the item lies just before it, reached only along the corridor:
    // a guard that presses the plate on its way stands within reach of the item, so the item is taken
    // only from a guard stopped for good.
    StageDesign e3{33,
                   {{"#######DD#######",
                     "#..............#",
                     "#.A....2.....A.#",
                     "#..............#",
                     "######.#########",
                     "#Z.......iQ....#",
                     "######.####.####",
                     "#..............#",
                     "#.A....3.....A.#",
                     "#......P.......#",
                     "#..............#",
                     "#######dd#######",
                     "#..............#",
                     "#..............#",
                     "#######..#######",
                     "#######EE#######"}},
                   {1},
                   {}};
    e3.symbols = {{'i', {255, -1, kAreaItemCode[6], 51}}};
    AddPatrol(e3, 0, 1, 5, 10, 5, 2);
    s.push_back(e3);
    s.back().pages = {{"暗い部屋"},
                      {"暗い部屋。", "ブロックとＥの", "まわりだけが", "明るい。", "Ｅの明かりを", "よく見て渡ろう。"},
                      {"床のスイッチは", "固まったＳで", "押さえられる。", "Ｅが止まる所にも", "スイッチが", "あるようだ。"}};
    // Stage 4: complete darkness and three lasers across the way. A slime that jumps into a beam
    // hardened plugs it, but only a plug right at the emitter leaves the crossing free. A lamp stands
    // near each emitter, so the player finds the beams by looking rather than by losing slimes. A crate
    // in the dark hides the item's switch.
    s.push_back({34,
                 {{"#######DD#######",
                   "#..............#",
                   "#A.....2.......#",
                   "##.#########.###",
                   "#G.............#",
                   "##S#########.###",
                   "#.B3..........A#",
                   "###.#########.##",
                   "#.............J#",
                   "###.############",
                   "#A............?#",
                   "##.#########.###",
                   "#G.............#",
                   "############.###",
                   "#######......###",
                   "#######EE#######"}},
                 {2},
                 {}});
    s.back().pages = {{"暗闇の光線"},
                      {"真っ暗。", "光線が三本、", "道をふさぐ。", "発射口は", "明かりのそば。", "固まって光線に", "飛びこめば", "せき止められる。", "どこで止めれば", "道が残るか。"},
                      {"押せるブロックの", "向こうに", "何かあるようだ。"}};
    // Stage 5: two guards in the dark and one crate. The long walk is crossed by timing; the short one
    // on the only crossing needs the crate at one of its ends: at the west end the guard stops on the
    // item's plate, and pushed straight down the crate jams in the bend below and shuts the crossing.
    StageDesign e5{35,
                   {{"#######DD#######",
                     "#..............#",
                     "#......2.......#",
                     "#..............#",
                     "############.###",
                     "#Z.............#",
                     "############.###",
                     "#...........3..#",
                     "#......B.......#",
                     "#####.#.#.######",
                     "#####.Q.Z.######",
                     "#######.########",
                     "#######..#######",
                     "#i.....#.......#",
                     "#..............#",
                     "#######EE#######"}},
                   {1},
                   {}};
    e5.symbols = {{'i', {255, -1, kAreaItemCode[6], 51}}};
    AddPatrol(e5, 0, 1, 5, 14, 5, 2);
    AddPatrol(e5, 0, 8, 10, 6, 10, 2);
    s.push_back(e5);
    s.back().pages = {{"二人の見張り"},
                      {"暗がりにＥが二人。", "Ｅの明かりで", "動きを読もう。", "Ｓは一つだけ。"},
                      {"木箱は一つ。", "どこへ押すかで", "道が開くか", "閉じるかが", "決まる。"}};
    // Stage 6: the guard as a shield. The only crossing of the laser's row lies beside the guard's
    // shaft, so a guard walking past either burns the crossing or stands next to it; only a guard
    // stopped for good in the row makes it safe. The one crate comes down into the corridor beside the
    // shaft's top: pushed west it stops the guard from the corridor above, then must go back east onto
    // the door's plate, a dead end it cannot come back from. Its way east to the plate never passes
    // over the shaft, so pushed there first it stops nothing and holds the door for a way no slime can
    // walk, at any timing.
    StageDesign e6{36,
                   {{"#######DD#######",
                     "#..............#",
                     "#......2.......#",
                     "#..............#",
                     "#......B.......#",
                     "#..............#",
                     "#..............#",
                     "#..............#",
                     "#.#####..#######",
                     "#..3.....Q######",
                     "#####G..########",
                     "######.n########",
                     "######i......S.#",
                     "######Z........#",
                     "#######..#######",
                     "#######EE#######"}},
                   {},
                   {}};
    AddObject(e6, 'n', kClosedDoor, 51);
    AddObject(e6, 'i', kAreaItemCode[6], 50);
    AddPatrol(e6, 0, 6, 13, 6, 10, 2);
    s.push_back(e6);
    s.back().pages = {{"盾"},
                      {"光線の前に", "Ｅが立てば、", "光線はそこで", "止まる。", "歩いているＥの", "となりは", "通れるだろうか。"},
                      {"木箱は一つ。", "Ｅを止めるのと", "扉のスイッチと、", "どちらが先か。"}};
    // clang-format on
}
