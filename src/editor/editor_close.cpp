#include "editor/editor_close.h"

#include "editor/edit_model.h"
#include "editor/editor_resources.h"
#include "platform/kit.h"

int g_CloseAskFrames = 0;

namespace {

constexpr int kQuestionLines = 3;
constexpr int kLinePitch = 20;

struct QuestionLayout {
    int x1, y1, x2, y2;  // the band
    const char* lines[kQuestionLines];
};

// Above the tabs the toolbar leaves a free strip as wide as the palette; the side panel is narrower and
// takes the question in three lines.
constexpr QuestionLayout kAboveTabs = {
    520, 0, 1018, 26, {"未保存の変更があります。もう一度閉じると破棄します。", nullptr, nullptr}};
constexpr QuestionLayout kInSidePanel = {
    805, 522, 1019, 596, {"未保存の変更があります。", "もう一度閉じると", "破棄します。"}};

}  // namespace

bool EditorAllowsQuit() {
    if (!g_EditsUnwritten || g_CloseAskFrames > 0) return true;
    g_CloseAskFrames = kCloseConfirmFrames;
    return false;
}

void DrawCloseQuestion(CloseQuestionPlace place) {
    if (g_CloseAskFrames <= 0) return;
    const QuestionLayout& layout = place == CloseQuestionPlace::kAboveTabs ? kAboveTabs : kInSidePanel;
    DrawRectShape(layout.x1, layout.y1, layout.x2, layout.y2, PackColor(0, 0, 0), 1);
    DrawRectShape(layout.x1, layout.y1, layout.x2, layout.y2, PackColor(255, 80, 80), 0);
    for (int i = 0; i < kQuestionLines && layout.lines[i] != nullptr; ++i) {
        DrawTextWithFont(layout.x1 + 8, layout.y1 + 5 + kLinePitch * i, layout.lines[i],
                         PackColor(255, 255, 255), g_EditFont15, 0, 0);
    }
    --g_CloseAskFrames;
}
