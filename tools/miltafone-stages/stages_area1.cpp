// Area 1: switches and the doors they open and close, with the plates and hardening of area 0.
// Legend: stage_files.cpp; own symbols: stage_symbols.h.
#include "stage_symbols.h"
#include "stages.h"

void AddArea1Stages(std::vector<StageDesign>& s) {
    const int item = kAreaItemCode[1];
    // clang-format off
    // Stage 1: every slime crosses the entrance switch on its way in, so each slime after the first
    // finds the door closed and steps on the switch once more. The plates lie in one dead end: the
    // deeper one first. Below the door the pocket's switch opens the last door and shuts the upper one,
    // so only the slime that goes out steps on it. The item shows while the door stands open.
    s.push_back({6,
                 {{"#######DD#######",
                   "#......1..######",
                   "#...........I###",
                   "#######S########",
                   "#######.########",
                   "#......2.......#",
                   "#..............#",
                   "#######d########",
                   "#K..Q..........#",
                   "#%%%%%%%%%S%%%.#",
                   "#%%%%%%%%%%%%%e#",
                   "#%%%%%%%%%%%%%o#",
                   "#%%%%%%%%%%%%%h#",
                   "#######........#",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 1});
    AddObject(s.back(), 'Q', kPlate, 51);
    AddObject(s.back(), 'K', kPlate, 52);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'h', kClosedDoor, 52);
    AddObject(s.back(), 'I', item, 50);
    s.back().pages = {{"スイッチ"},
                      {"Ｂを踏むと", "扉が開く。", "もう一度踏むと", "閉じる。"},
                      {"入口のＢは", "Ｓが来るたびに", "踏まれてしまう。", "閉じたら", "踏み直そう。"},
                      {"下のＢは", "出口の前の扉を", "開け、この扉を", "閉じる。", "Ｋは二つ。", "どちらから？"}};
    // Stage 2: the side room's plate lies in its doorway, so a slime hardened there first walls up
    // the room's switch, which opens the way down. The slime that steps on the switch is shut in and
    // hardens on the plate on its way back: it opens the door below. Stepping on the switch again
    // lets the slime out but shuts the way down. The item's switch lies behind a door the room's
    // switch shuts, for good once the slime has hardened.
    s.push_back({7,
                 {{"#######DD#######",
                   "#......1......I#",
                   "#..............#",
                   "###o###d####o###",
                   "#..Q###.####.###",
                   "#...###.####U###",
                   "#.S.###.########",
                   "#...###.########",
                   "#######e########",
                   "####%.....%#####",
                   "####.......#####",
                   "####%.....%#####",
                   "#######.########",
                   "#######.########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {5});
    AddObject(s.back(), 'Q', kPlate, 51);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'U', kGreenSwitch, 52);
    AddObject(s.back(), 'I', item, 52);
    s.back().pages = {{"閉じこめる扉"},
                      {"開いている扉を", "閉じるＢもある。"},
                      {"部屋の入口の", "Ｋで先に", "固まると、", "部屋のＢには", "もう行けない。"},
                      {"部屋のＢを", "もう一度踏めば", "外へ出られる。", "でも、まん中の", "扉も閉じる。"},
                      {"閉じこめられた", "Ｓにも、まだ", "できることが", "ある。"},
                      {"固まる前に", "見ておくべき", "場所はないか。"}};
    // Stage 3: red opens the first door and shuts the last; blue opens the side rooms and shuts the
    // exit door. Red once more in the west room, blue once more on the way down.
    s.push_back({8,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..S...........#",
                   "#..............#",
                   "#######d####v###",
                   "#...#......#...#",
                   "#.S.w...T..#.I.#",
                   "#...#......#...#",
                   "########o#######",
                   "#####......#####",
                   "#####..2...#####",
                   "#####......#####",
                   "#####......#####",
                   "#######z########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 1});
    AddObject(s.back(), 'v', kClosedDoor, 51);
    AddObject(s.back(), 'w', kClosedDoorAlong, 51);
    AddObject(s.back(), 'z', kOpenDoor, 51);
    AddObject(s.back(), 'I', item, 51);
    s.back().pages = {{"赤と青"},
                      {"赤いＢは", "赤い扉を、", "青いスイッチは", "青い扉を", "切り替える。"},
                      {"開いた扉は", "閉じ、閉じた", "扉は開く。", "踏む順番を", "考えよう。"},
                      {"最後の扉は", "開いているか。"}};
    // Stage 4: the entrance switch sends each slime to the other wing. Each wing and the lower hall
    // hold two plates in a dead end, deeper one first; four plates open the hall, two the way out.
    s.push_back({9,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..............#",
                   "#######S########",
                   "#......2.......#",
                   "#o#####a######d#",
                   "#.#%%%%b%%%%%#.#",
                   "#.S%%%%c%%%%%#.#",
                   "#.#%%%%e%%%%%#.#",
                   "#k#%%%%.%%%%%#m#",
                   "#.#N.n..%%%%%#.#",
                   "#I#%%%%.%%%%%#.#",
                   "#K#%%%%f%%%%%#M#",
                   "###%%%%g%%%%%###",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 2});
    const char plates[6] = {'K', 'k', 'M', 'm', 'N', 'n'};
    const char doors[6] = {'a', 'b', 'c', 'e', 'f', 'g'};
    for (int i = 0; i < 6; ++i) {
        AddObject(s.back(), plates[i], kPlate, 51 + i);
        AddObject(s.back(), doors[i], kClosedDoor, 51 + i);
    }
    AddObject(s.back(), 'I', item, 50);
    s.back().pages = {{"六つのＫ"},
                      {"Ｋは六つ。", "扉も六つ。", "Ｓは八匹。"},
                      {"入口のＢは", "左右の扉を", "入れかえる。"},
                      {"どの道でも、", "どのＫから", "ふさげば", "先へ進める？"},
                      {"左の通路の", "Ｂを踏むと", "何かが見える", "かもしれない。"}};
    // clang-format on
}
