#include "editor/editor_entry.h"

#include "editor/edit_model.h"
#include "editor/edit_tools.h"
#include "editor/editor_resources.h"
#include "editor/palette.h"
#include "editor/stage_io.h"

void InitEditor() {
    LoadEditorResources();
    g_Brush.code = -1;
    BuildPalette();
    ClearEditMap();
    ClearReadFaults();
    // The clipboard reads -1 (nothing to paste) until the first copy.
    ClearClipboard();
}
