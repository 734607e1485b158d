#include "door_colours.h"

#include <map>
#include <set>

namespace {

constexpr int kNone = 255;

enum Colour { kRed, kBlue, kPurple, kOther };

// Closed door codes by colour and wall; the open picture of each is its code + 2.
constexpr int kClosedCode[3][2] = {
    {115, 141},  // red: sliding left, sliding down
    {112, 138},  // blue: sliding right, sliding up
    {7, 10},     // purple: the pair parting sideways, the pair parting up and down
};

// The colour a switch or plate gives its channel; false for any other object.
bool DriverColour(int object, Colour& colour) {
    switch (object) {
        case 23:
            colour = kRed;
            return true;
        case 25:
            colour = kBlue;
            return true;
        case 27:
        case 39:
        case 41:
            colour = kOther;
            return true;
        case 192:
        case 194:
        case 196:
        case 198:
            colour = kPurple;
            return true;
        default:
            return false;
    }
}

// The wall (0 left to right, 1 top to bottom) and the open flag of a door code; false for other codes.
bool DoorKind(int object, int& wall, bool& open) {
    for (const auto& family : kClosedCode)
        for (int w = 0; w < 2; ++w) {
            if (object == family[w] || object == family[w] + 2) {
                wall = w;
                open = object == family[w] + 2;
                return true;
            }
        }
    return false;
}

}  // namespace

bool ColourDoors(int slot, int (&stage)[kFloorCount][kLayerCount][kFieldSize][kFieldSize],
                 std::string& error) {
    std::map<int, std::set<Colour>> drivers;
    for (auto& floor : stage)
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y) {
                Colour colour;
                if (DriverColour(floor[ObjectLayer][x][y], colour))
                    drivers[floor[LinkLayer][x][y]].insert(colour);
            }
    for (int f = 0; f < kFloorCount; ++f)
        for (int x = 0; x < kFieldSize; ++x)
            for (int y = 0; y < kFieldSize; ++y) {
                int& object = stage[f][ObjectLayer][x][y];
                const int link = stage[f][LinkLayer][x][y];
                int wall = 0;
                bool open = false;
                if (!DoorKind(object, wall, open)) continue;
                const std::string where = "stage " + std::to_string(slot) + " floor " + std::to_string(f) +
                                          " (" + std::to_string(x) + "," + std::to_string(y) + "): ";
                Colour colour = kPurple;  // the entrance's doors follow no channel
                if (link != kNone) {
                    const auto found = drivers.find(link);
                    if (found == drivers.end()) {
                        error =
                            where + "no switch or plate drives the door's channel " + std::to_string(link);
                        return false;
                    }
                    if (found->second.size() != 1) {
                        error = where +
                                "switches or plates of more than one colour drive the door's channel " +
                                std::to_string(link);
                        return false;
                    }
                    if (*found->second.begin() == kOther) {
                        error = where + "a brown, green or yellow switch drives the door's channel " +
                                std::to_string(link) + ", and no door shows those colours";
                        return false;
                    }
                    colour = *found->second.begin();
                }
                object = kClosedCode[colour][wall] + (open ? 2 : 0);
            }
    return true;
}
