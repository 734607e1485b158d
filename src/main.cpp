// The game program: the whole run is GameMain.
#include "system/system.h"

int main() { return GameMain(); }
