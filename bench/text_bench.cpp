// Text drawing cost: a full message window's worth of mixed Japanese and ASCII lines per frame.
#include <benchmark/benchmark.h>

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace {

const char* const kLines[] = {
    "Stage:12  Floor:3  Time:123.4 ×12", "スライムを固めてブロックにしよう！",
    "Ｚキーで決定、Ｘキーでキャンセル",  "ゲームオーバー  Retry / Menu 123",
    "ベストタイム：45s ベストクリア:×3", "スイッチを押すと扉が開くみたいだ。",
    "Area 3: 穴に落ちると下の階へ行く",  "ワープは別の階につながっている。",
};

void BM_DrawSixteenTextLines(benchmark::State& state) {
    ResizeBackBuffer(800, 600);
    int font = CreateFontToHandle("PixelMplus12", 20, -1, 2, -1, -1, 0, -1);
    if (font == -1) {
        state.SkipWithError("no font");
        return;
    }
    auto drawAll = [&] {
        for (int line = 0; line < 16; ++line) {
            DrawFormattedText(8, 8 + 24 * line, PackColor(0, 0, 0), font, "%s", kLines[line % 8]);
        }
    };
    drawAll();  // warm-up fills the glyph cache
    for (auto _ : state) {
        drawAll();
        benchmark::ClobberMemory();
    }
    ReleaseAllFonts();
}
BENCHMARK(BM_DrawSixteenTextLines);

}  // namespace
