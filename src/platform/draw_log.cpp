/*
 * Records draws into the active log. LogDrawOp stamps each op with the current target and blend
 * state. NoteImage keeps each handle's rectangle, and a copy of its surface, the first time the
 * log meets it.
 */
#include "platform/draw_log.h"

#include <utility>

#include "platform/draw.h"
#include "platform/render_internal.h"

namespace {

void NoteImage(DrawLog& log, int handle) {
    if (log.images.count(handle) != 0) return;
    ImageRef ref;
    if (!LookupImage(handle, ref)) return;
    // Handles that share one surface share one picture index, so the surface is copied only once.
    auto [at, added] = log.pictureOf.try_emplace(ref.surface, static_cast<int>(log.pictures.size()));
    if (added) log.pictures.push_back(*ref.surface);
    log.images[handle] = LoggedImage{at->second, ref.x, ref.y, ref.width, ref.height, ref.drawable};
}

}  // namespace

void SetDrawLog(DrawLog* log) {
    if (log != nullptr) *log = DrawLog{};
    g_ActiveDrawLog = log;
}

void LogDrawOp(DrawOp op) {
    DrawLog& log = *g_ActiveDrawLog;
    op.target = CurrentDrawTarget();
    op.mode = CurrentBlendMode();
    op.strength = CurrentBlendStrength();
    NoteImage(log, op.target);
    if (op.handle != -1) NoteImage(log, op.handle);
    log.ops.push_back(std::move(op));
}
