// The text store is not built yet: nothing is read.
#include "scenes/text_files.h"

void LoadTextFiles() {}
