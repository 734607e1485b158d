// Area 5: lasers. Legend: stage_files.cpp; stage-local symbols: stage_symbols.h.
#include "stage_symbols.h"
#include "stages.h"

void AddArea5Stages(std::vector<StageDesign>& s) {
    // clang-format off
    // Area 5, stage 1: a hardened slime struck by a laser stays as a block that shields the rest of
    // the beam; the last beam can take a pushed block instead, and a block on the plate in the
    // second beam shows the item.
    s.push_back({25,
                 {{"#######DD#######",
                   "#..............#",
                   "#.2............#",
                   "#..............#",
                   "#G.............#",
                   "#######..#######",
                   "#..............#",
                   "#..............#",
                   "#...........P.J#",
                   "#######..#######",
                   "#..............#",
                   "#...B..........#",
                   "#G.............#",
                   "#######..#######",
                   "#?.............#",
                   "#######EE#######"}},
                 {},
                 {},
                 {{'2', TextSquare(2, 3)}, {'?', FloorObject(118, 50)}}});
    s.back().pages = {{"光線"},
                      {"Ｒの光線に", "入ったＳは", "やられます。"},
                      {"固まったまま", "やられると、", "そこで光線を", "さえぎる", "ブロックに。"},
                      {"Ｙで光線を", "ふさぐ手もある。"}};
    // Stage 2: the beam runs on through the window, the only way down; a shield above the window
    // keeps it open and one above the switch keeps the switch in reach, then a block takes the
    // lower beam.
    s.push_back({26,
                 {{"#######DD#######",
                   "#...M..........#",
                   "#.....2........#",
                   "#..............#",
                   "#..............#",
                   "#...C..........#",
                   "#..............#",
                   "####.###########",
                   "#..............#",
                   "#............?.#",
                   "#..............#",
                   "#..............#",
                   "#..B...........#",
                   "#G.............#",
                   "#..............#",
                   "#######EE#######"}},
                 {},
                 {},
                 {{'2', TextSquare(2, 2)}, {'?', FloorObject(118, 52)}}});
    s.back().pages = {{"窓"},
                      {"光線は窓を", "抜けて", "下の部屋まで", "届きます。"},
                      {"どこで", "さえぎれば", "窓を通れる？"}};
    // Stage 3: a closed door shields the first beam and an open one lets the second through; the
    // switch between them turns both. The item asks for the way back up and down again.
    s.push_back({27,
                 {{"#######DD#######",
                   "#..............#",
                   "#.2..........?.#",
                   "#..............#",
                   "#G.d...........#",
                   "#..............#",
                   "#..S...........#",
                   "#..............#",
                   "#..............#",
                   "#...........o.J#",
                   "#..............#",
                   "#..........B...#",
                   "#..............#",
                   "#..........Q...#",
                   "#..............#",
                   "#######EE#######"}},
                 {},
                 {},
                 {{'2', TextSquare(2, 2)}, {'Q', FloorObject(kPlate, 51)}, {'?', FloorObject(118, 51)}}});
    s.back().pages = {{"扉の影"},
                      {"閉じた扉も", "光線を", "さえぎります。"},
                      {"Ｂは二つの", "扉を同時に", "切りかえる。"}};
    // Stage 4: two blocks for two beams; the one for the lower beam passes the upper beam, so the
    // upper one must be shielded first, and a push too far loses the shield.
    s.push_back({28,
                 {{"#######DD#######",
                   "#..............#",
                   "#.2............#",
                   "#..............#",
                   "#..B.....B.....#",
                   "#..............#",
                   "#G.............#",
                   "#..............#",
                   "#..............#",
                   "#..............#",
                   "#.T...........J#",
                   "#..............#",
                   "#..............#",
                   "#............?.#",
                   "#..............#",
                   "#######EE#######"}},
                 {},
                 {},
                 {{'2', TextSquare(2, 2)}, {'?', FloorObject(118, 51)}}});
    s.back().pages = {{"二つのＹ"},
                      {"Ｙを押して", "光線を", "ふさごう。"},
                      {"押したＹに", "ついて行くと", "光線の上へ", "出てしまう。", "どちらが先？"}};
    // Stage 5: the block dropped first lands on the beam below and shields the landing of the slime;
    // below, a pushed block stops the downward beam on the way to the warp. Walls keep blocks out of
    // the right hole (so the dropped block cannot come down there and be pushed on into the downward
    // beam) and stand above and below the left hole's landing: a slime sent down after the block is
    // put beside it on the beam, not off the beam's row on the warp's side of the downward beam.
    s.push_back({29,
                 {{"#######DD#######",
                   "#..............#",
                   "#.2............#",
                   "#...B.....#....#",
                   "#..............#",
                   "#...H....#H#...#",
                   "#.........#....#",
                   "################",
                   "#..............#",
                   "#..w...........#",
                   "#..............#",
                   "#..............#",
                   "#..............#",
                   "#..............#",
                   "#..............#",
                   "#######EE#######"},
                  {"################",
                   "################",
                   "################",
                   "#.......M......#",
                   "#...#....B.....#",
                   "#G.............#",
                   "#...#..........#",
                   "#.W?.........S.#",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################"}},
                 {},
                 {},
                 {{'2', TextSquare(2, 2)}, {'?', FloorObject(118, 50)}}});
    s.back().pages = {{"下の光線"},
                      {"穴の下にも", "光線が", "走っています。"},
                      {"着地したＳも", "光線に当たる。", "だれが", "どの穴から？"}};
    // Stage 6: three blocks, each with its place and its time: one shields the middle beam, one drops
    // onto the plate that opens the exit, and the last presses the plate that turns both doors, which
    // closes the way back over the first beam. The plate lies in a pocket no block leaves, so that
    // press is for good; the lower beam runs in a shut channel that only the corridor down meets, so
    // only its door can shield it (a block pushed down the corridor stops in the slime's way).
    // The hole sits in a pocket right under the first beam and the middle beam's block comes down a
    // shaft that opens only onto that beam: both last pushes are made from the first beam's row or
    // above, so a block parked below it before the press cannot be finished after it. The room below
    // the first beam meets the middle beam only at the corridor's head, where a block pushed down
    // plugs the slime's own way, so the plate's block cannot shield the middle beam from that side.
    s.push_back({30,
                 {{"#######DD#######",
                   "#..............#",
                   "#.2.......B.B..#",
                   "#..............#",
                   "#G.d.T.........#",
                   "#........#.#H###",
                   "##.......#.#####",
                   "#K..B....#.#####",
                   "#######.##.#####",
                   "#.............J#",
                   "#............?.#",
                   "#######.########",
                   "#G.o....########",
                   "#######..#######",
                   "#######qq#######",
                   "#######EE#######"},
                  {"################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "############Q###",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################",
                   "################"}},
                 {},
                 {},
                 {{'2', TextSquare(2, 2)},
                  {'K', FloorObject(kPlate, 50)},
                  {'Q', FloorObject(kPlate, 52)},
                  {'q', FloorObject(kClosedDoor, 52)},
                  {'?', FloorObject(118, 51)}}});
    s.back().pages = {{"光線の研究所"},
                      {"三つのＹ。", "それぞれの", "場所と順番を", "見つけよう。"},
                      {"扉が開くと", "光線が通る。", "Ｋがしずむと", "どこへ", "行けなくなる？"}};
    // clang-format on
}
