// The editor is not built yet: start-up and the main loop already call into it.
#include "editor/editor_entry.h"

void InitEditor() {}
void UpdateEditorInput() {}
