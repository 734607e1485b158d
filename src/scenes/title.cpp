// The title is not built yet: it shows nothing and waits.
#include "scenes/title.h"

void UpdateTitle() {}
void DrawTitle() {}
