#include "editor/editor_close.h"

#include "editor/edit_model.h"
#include "editor/editor_resources.h"
#include "platform/kit.h"

int g_CloseAskFrames = 0;

namespace {

// A band across the top of the picture: over the editor's toolbar labels or the game's status strip,
// it is seen in every state the editor has.
constexpr int kBandBottom = 26;
constexpr int kBandWidth = 1024;

}  // namespace

bool EditorAllowsQuit() {
    if (!g_EditsUnwritten || g_CloseAskFrames > 0) return true;
    g_CloseAskFrames = kCloseConfirmFrames;
    return false;
}

void DrawCloseQuestion() {
    if (g_CloseAskFrames <= 0) return;
    DrawRectShape(0, 0, kBandWidth, kBandBottom, PackColor(0, 0, 0), 1);
    DrawRectShape(0, 0, kBandWidth, kBandBottom, PackColor(255, 80, 80), 0);
    DrawTextWithFont(8, 5, "未保存の変更があります。もう一度閉じると破棄します。", PackColor(255, 255, 255),
                     g_EditFont15, 0, 0);
    --g_CloseAskFrames;
}
