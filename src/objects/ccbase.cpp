/*
 * Holds position, floor, id and link; Tick counts on counters[0], resetting at n.
 */
#include "objects/ccbase.h"

CCbase::CCbase(int floor, int x, int y, int id, int link) : x(x), y(y), floor(floor), id(id), link(link) {}

bool CCbase::Tick(int n) {
    ++counters[0];
    if (counters[0] >= n) {
        counters[0] = 0;
        return true;
    }
    return false;
}
