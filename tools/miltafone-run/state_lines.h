// The runner's --state output: one name=value line each.
#pragma once

#include <cstdio>

// Prints every state line, after the passes the runner ran.
void PrintStateLines(FILE* out, int passesRun);
