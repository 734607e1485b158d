// Area 2: belts, which carry the slime one way and blocks wherever they lead, with the switches,
// plates and hardening of areas 0 and 1. Legend: stage_files.cpp; own symbols: stage_symbols.h.
#include "stage_symbols.h"
#include "stages.h"

namespace {

constexpr int kBeltDown = 80;
constexpr int kBeltUpStopped = 68;  // an upward belt that runs only while its channel is on

// A running downward belt that stops while the channel is on.
void AddDownBeltStoppedBy(StageDesign& stage, char symbol, int channel) {
    stage.symbols[symbol] = {255, kBeltDown, 255, channel};
}

}  // namespace

void AddArea2Stages(std::vector<StageDesign>& s) {
    const int item = kAreaItemCode[2];
    // clang-format off
    // Stage 1: the belt carries the slime to the switch island. The switch stops that belt, so the
    // way back to the item's shaft can be walked, and starts the shaft down from the island, whose
    // belt runs up against the slime; trodden again, it stops the shaft and sets the belt running.
    s.push_back({10,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..............#",
                   "#.##############",
                   "#.rrrrrrrrrrrS.#",
                   "###.##########x#",
                   "#%#.#%#%#%#%#%x#",
                   "###.##########x#",
                   "#%#.#%#%#%#%#%x#",
                   "###.##########x#",
                   "#%#.#%#%#%#%#%x#",
                   "###.##########x#",
                   "###I##########x#",
                   "#######.......x#",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {3});
    AddObject(s.back(), 'I', item, 50);
    s.back().symbols['x'] = {255, kBeltUpStopped, 255, 50};
    s.back().pages = {{"ベルト"},
                      {"Ｌはベルト。", "乗ると先まで", "運ばれる。"},
                      {"動くＬの上を", "逆向きには", "歩けない。"},
                      {"島のＢは", "Ｌを止めもし、", "動かしもする。"}};
    // Stage 2: a ride ends on the plate at the belt's end; the next one stops short of that block,
    // beside the plates there. Five plates and five slimes: the block must take one end plate, and
    // it must ride before any slime rides its belt. The item's belt stops at its switch.
    s.push_back({11,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..B...........#",
                   "#..............#",
                   "###V###a#x##V###",
                   "###V###b#x##V###",
                   "###V###c#x##V###",
                   "###V###e#x##V###",
                   "###V###w#x##V###",
                   "###V###.#.T#V###",
                   "###VW##.#I#QVK##",
                   "###N###.####M###",
                   "#######.########",
                   "#######.########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {3});
    AddObject(s.back(), 'M', kPlate, 51);
    AddObject(s.back(), 'Q', kPlate, 52);
    AddObject(s.back(), 'K', kPlate, 53);
    AddObject(s.back(), 'N', kPlate, 54);
    AddObject(s.back(), 'a', kClosedDoor, 51);
    AddObject(s.back(), 'b', kClosedDoor, 52);
    AddObject(s.back(), 'c', kClosedDoor, 53);
    AddObject(s.back(), 'e', kClosedDoor, 54);
    AddObject(s.back(), 'W', kPlate, 56);
    AddObject(s.back(), 'w', kClosedDoor, 56);
    AddObject(s.back(), 'T', kBlueSwitch, 55);
    AddObject(s.back(), 'I', item, 55);
    AddDownBeltStoppedBy(s.back(), 'x', 55);
    s.back().pages = {{"配達"},
                      {"Ｌはブロックも", "運ぶ。固まった", "Ｓもです。"},
                      {"ベルトの先が", "ふさがって", "いると、手前で", "止まる。"},
                      {"Ｋは五つ、", "Ｙは一つ。", "どのＬに、", "何を先に", "乗せようか。"}};
    // Stage 3: three belt rivers carry the slime into walled pockets it cannot leave; the plate in
    // each pocket stops its river, so the next slime walks along it to the way down to the next. The
    // item shows with the first plate, in a nook at the first river's upstream end. Each river is
    // stepped on only beside its pocket: a block hardened there is on the plate long before the next
    // slime can ride behind it, so no river stops under a riding slime (the stop would keep its ride
    // countdown, which times a step off the next running river as the slime steps on it).
    s.push_back({12,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#..............#",
                   "#I#%#%#%#%#%#2##",
                   "#rrrrrrrrrrrrrK#",
                   "##.#%#%#%#%#%###",
                   "#Mlllllllllllll#",
                   "#%#%#%#%#%#%#.##",
                   "#rrrrrrrrrrrrrN#",
                   "#%#%#%#.#%#%#%##",
                   "#######.########",
                   "#%#%#%#.#%#%#%##",
                   "#######.########",
                   "#######.########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {2, 1});
    AddObject(s.back(), 'K', kPlate, 51);
    AddObject(s.back(), 'M', kPlate, 52);
    AddObject(s.back(), 'N', kPlate, 53);
    AddObject(s.back(), 'I', item, 51);
    s.back().symbols['r'] = {255, 64, 255, 51};
    s.back().symbols['l'] = {255, 96, 255, 52};
    s.back().symbols['R'] = {255, 64, 255, 53};
    s.back().floors[0][8] = "#RRRRRRRRRRRRRN#";
    s.back().pages = {{"三本の川"},
                      {"ベルトの川は", "渡れない。", "流された先から", "出る道もない。"},
                      {"そこでＳに", "できることは", "何だろう。"},
                      {"止まった川の", "上流には", "何がある？"}};
    // Stage 4: the only way to the delivery belt is a strip running back, which refuses the block
    // and carries the slime back; the switch stops it. The block must ride first, onto the end
    // plate; each slime after it stops short beside one of the two other plates. Ridden first, a
    // slime takes the end plate and the block stops short where it presses nothing and shuts off
    // both side plates. The item lies at the foot of a belt the switch stops too.
    s.push_back({13,
                 {{"#######DD#######",
                   "#......1......S#",
                   "#..............#",
                   "#.###########v##",
                   "#.###########v##",
                   "#.B..llllllV#v##",
                   "#######e###V#v##",
                   "#%#%#%#f#%#V%v%#",
                   "#######g###V#I##",
                   "#%#%#%#.#%QVK%##",
                   "#######.###M####",
                   "#%#%#%#.#%#%#%##",
                   "#######.########",
                   "#######.########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {3});
    AddObject(s.back(), 'M', kPlate, 51);
    AddObject(s.back(), 'Q', kPlate, 52);
    AddObject(s.back(), 'K', kPlate, 53);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'f', kClosedDoor, 52);
    AddObject(s.back(), 'g', kClosedDoor, 53);
    AddObject(s.back(), 'I', item, 51);
    s.back().pages = {{"先に行くのは"},
                      {"向かってくる", "Ｌの上へは", "Ｙを押せない。"},
                      {"ベルトの先の", "Ｋは一つ、", "その手前の", "横に二つ。"},
                      {"Ｙと", "Ｓと、", "どちらが先に", "運ばれる", "べきだろう。"}};
    // Stage 5: the switch that starts the block's belt also starts the river before the exit. Send
    // the block, stop everything, take the item from the river's west end, ride into the pocket and
    // harden; the next slime stops the river again. On the river with its pocket full, a slime is
    // stranded: the shaft meets the river two cells short of the pocket, because a slime held back
    // beside the full pocket can still time a step off the belt next to it.
    s.push_back({14,
                 {{"#######DD#######",
                   "#......1.......#",
                   "#...B.......S..#",
                   "#..............#",
                   "####i######.####",
                   "#%%#i#%%%%#.#%%#",
                   "####i######.####",
                   "#%%#i#%%%%#.#%%#",
                   "####kkP####.####",
                   "###########.####",
                   "###########2####",
                   "#kkkkkkkkkkkkkQ#",
                   "#I#####e########",
                   "#S#####f########",
                   "#######..#######",
                   "#######EE#######"}},
                 {},
                 {}});
    AddTextSquares(s.back(), {3, 1});
    AddObject(s.back(), 'P', kPlate, 51);
    AddObject(s.back(), 'Q', kPlate, 52);
    AddObject(s.back(), 'e', kClosedDoor, 51);
    AddObject(s.back(), 'f', kClosedDoor, 52);
    AddObject(s.back(), 'I', item, 50);
    s.back().pages = {{"止まったベルト"},
                      {"止まったＬは", "ただの床。", "Ｂで動き出す。"},
                      {"曲がり角の先へ", "Ｙを押しては", "運べない。"},
                      {"Ｂは一つで", "二本のＬを", "動かす。"},
                      {"川の先の", "Ｋがふさがった", "あとの川は", "どうなる？"}};
    // clang-format on
}
