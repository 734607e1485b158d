// Clear bookkeeping and the save file are not built yet: clears leave the records as they are.
#include "progress/progress.h"

void RecordStageClear() {}
void SaveGame() {}
