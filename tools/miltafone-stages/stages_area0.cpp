// Area 0: walking and exits, pushing blocks, hardening (a spent slime left as a block), pressure
// plates, and the order in which to use them. Legend: stage_files.cpp; own symbols: stage_symbols.h.
#include "stage_symbols.h"
#include "stages.h"

void AddArea0Stages(std::vector<StageDesign>& s) {
    // clang-format off
    // Stage 1: the block below the entrance must go aside; pushed down the shaft it jams the bend.
    s.push_back({0,
                 {{"#######DD#######",
                   "####%..1...%####",
                   "####.......#####",
                   "####..#.#..#####",
                   "####...B...#####",
                   "#######.########",
                   "#######.########",
                   "#######.########",
                   "#######.########",
                   "#######....#####",
                   "##########.#####",
                   "##########.#####",
                   "#######....#####",
                   "#######.########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {3});
    s.back().pages = {{"はじめの一歩"},
                      {"ようこそ、Ｓ。", "矢印キーで歩き", "下の出口を", "目指そう。"},
                      {"Ｙは押せる", "ブロック。", "押したい向きに", "押し続けると", "動きます。"},
                      {"押す向きを", "まちがえると", "道がふさがる。", "よく見てから", "押そう。"}};
    // Stage 2: plates open the door only under a block. Harden in the side room: hardened on the
    // plate before the door, the slime walls up its own way.
    s.push_back({1,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#.............##",
                   "#..######.....##",
                   "#..#....#.....##",
                   "#..#.P..#.....##",
                   "#..##.###.....##",
                   "#.............##",
                   "########.#######",
                   "########P#######",
                   "########d#######",
                   "#######..#######",
                   "#######..#######",
                   "#######..#######",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2});
    s.back().pages = {{"固まるＳ"},
                      {"Ｋは上に", "何かが乗ると", "扉を開く。", "Ｓが乗っても", "開きません。"},
                      {"Ｚを長押しすると", "固まりモード。", "そのままＸ長押し", "であきらめると", "Ｓはブロックに", "なって残る。"}};
    // Stage 3: the block opens the first door, the spare slime the second. The block cannot pass
    // the first door: pushed into the bent shaft behind it, it jams.
    s.push_back({2,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#...B..........#",
                   "#..............#",
                   "#.........P....#",
                   "#..............#",
                   "############d###",
                   "############.###",
                   "############.###",
                   "#...........2###",
                   "#..........#####",
                   "#.Q........#####",
                   "#..........#####",
                   "#######ee#######",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 1});
    AddObject(s.back(), 'Q', kPlate, 51);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    s.back().pages = {{"二枚の扉"},
                      {"Ｙは壁ぎわに", "押しつけると", "もう戻せない。"},
                      {"Ｙを回りこんで", "押す向きを", "変えよう。"},
                      {"ここから先へ", "Ｙは運べない。", "では、下の", "Ｋには何を？"}};
    // Stage 4: the lower plate lies below the shaft's plate. Pushed straight down, the first block
    // stops on the shaft's plate and shuts the shaft: it must pass it first. The nook's plate takes
    // the one slime to spare, so no slime can stand in for a block.
    s.push_back({3,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..B...........#",
                   "#.....B........#",
                   "#..............#",
                   "######.#####d###",
                   "######P#####.###",
                   "######.#####.###",
                   "#..........#.K##",
                   "#........Q.#.###",
                   "#..........#.###",
                   "#.......2..#.###",
                   "############k###",
                   "#######ee....###",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 1});
    AddObject(s.back(), 'Q', kPlate, 51);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'k', kClosedDoor, 52);
    s.back().pages = {{"順番"},
                      {"Ｋは三つ、", "Ｙは二つ。", "Ｙをどこへ", "どちらから", "運ぼうか。"},
                      {"細い道のＫは", "上を通り", "過ぎられる。"},
                      {"下のＫに", "乗せたあと、", "どう戻る？"}};
    // Stage 5: one block, four plates, four slimes. The lower three lie in one dead-end passage: the
    // deepest first, or a nearer block shuts it off. Slimes alone would need all four.
    s.push_back({4,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..............#",
                   "#....B.........#",
                   "#.........P....#",
                   "#..............#",
                   "#######d########",
                   "#.....2........#",
                   "#.#%%%%%%%%%%#.#",
                   "#Q#%%%%%%%%%%#e#",
                   "#N#%%%%%%%%%%#n#",
                   "#.#%%%%%%%%%%#h#",
                   "#K###########..#",
                   "#######.......##",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 1});
    AddObject(s.back(), 'Q', kPlate, 51);
    AddObject(s.back(), 'K', kPlate, 52);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'h', kClosedDoor, 52);
    AddObject(s.back(), 'N', kPlate, 53);
    AddObject(s.back(), 'n', kClosedDoor, 53);
    s.back().pages = {{"四つのＫ"},
                      {"Ｋは四つ。", "Ｙは一つ。", "Ｙは扉の先へ", "運べません。"},
                      {"Ｓがブロックに", "なるたびに", "道は狭くなる。"},
                      {"どのＫから", "ふさげば", "出口への道が", "残るだろう。"}};
    // Stage 6: the plate that opens the way out also shuts the door to the room of the other two:
    // harden there first, the far one before the one in the room's mouth. Two slimes and the block
    // for three plates, so no slime can stand in for the block. The side room's plate shows the item.
    s.push_back({5,
                 {{"#######DD#######",
                   "#......1...#..K#",
                   "#..........#...#",
                   "#...B......#.BI#",
                   "#..............#",
                   "#..........#####",
                   "##P##o###d######",
                   "###...###.######",
                   "###.#####.######",
                   "#N.Q...##.######",
                   "#......##.######",
                   "#......##e######",
                   "#########n######",
                   "#######...######",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {3});
    AddObject(s.back(), 'Q', kPlate, 51);
    AddObject(s.back(), 'K', kPlate, 53);
    AddObject(s.back(), 'I', kAreaItemCode[0], 53);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'N', kPlate, 52);
    AddObject(s.back(), 'n', kClosedDoor, 52);
    s.back().pages = {{"閉じる扉"},
                      {"Ｋは扉を", "開けるだけで", "なく、開いた", "扉を閉じる", "こともある。"},
                      {"一度しまった", "扉の向こうへは", "もう行けない。", "何から先に？"},
                      {"右上の小部屋の", "Ｋにも何かが", "隠れている。"}};
    // clang-format on
}
