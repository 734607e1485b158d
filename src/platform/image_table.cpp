/*
 * Keeps one table of image slots for the whole process, indexed by the handle's index bits; each
 * slot names a surface, which sheet cells may share, and a rectangle of it. AddImage takes the
 * lowest free slot at or after the FirstMaybeFree hint, and ReleaseImage clears a slot and lowers
 * the hint again. Deferred pictures are queued once each, in load order, as weak pointers.
 * LookupImage decodes a slot's picture on its first lookup, and DecodeNextDeferredImage decodes
 * one queued picture per call. ReleaseAllImages resets the slots, the queue, its cursor and the
 * hint together.
 */
#include "platform/image_table.h"

#include <algorithm>
#include <vector>

#include "platform/draw.h"
#include "platform/handles.h"
#include "platform/image.h"

namespace {

struct ImageSlot {
    std::shared_ptr<Surface> surface;  // null when the slot is free
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool drawable = false;
    std::shared_ptr<DeferredDecode> deferred;  // until the pixels are decoded
};

std::vector<ImageSlot>& Slots() {
    static std::vector<ImageSlot> slots;
    return slots;
}

// No slot below this index is free, so loading a few thousand sheet cells stays linear.
size_t& FirstMaybeFree() {
    static size_t index = 0;
    return index;
}

// A handle keeps the index in kHandleIndexBits bits, so the table never grows past that many
// slots.
constexpr size_t kMaxImages = size_t{1} << kHandleIndexBits;

// Deferred pictures in load order, for DecodeNextDeferredImage; a picture whose handles are all released
// goes, with its share of the pictures' bound, without being decoded.
std::vector<std::weak_ptr<DeferredDecode>>& Deferred() {
    static std::vector<std::weak_ptr<DeferredDecode>> pending;
    return pending;
}
size_t& NextDeferred() {
    static size_t next = 0;
    return next;
}

// Null for a handle of another kind, for an index past the table, or for a freed slot.
ImageSlot* SlotOf(int handle) {
    if (!HandleIsKind(handle, HandleKind::kImage)) return nullptr;
    size_t index = static_cast<size_t>(HandleIndex(handle));
    std::vector<ImageSlot>& slots = Slots();
    if (index >= slots.size() || !slots[index].surface) return nullptr;
    return &slots[index];
}

}  // namespace

void FinishDecode(DeferredDecode& deferred) {
    if (deferred.done) return;
    // Done is set before decoding, so a later call returns at once even when this decode failed.
    deferred.done = true;
    Surface& surface = *deferred.surface;
    // On failure the surface keeps its loaded size but becomes fully transparent, so a lookup
    // still gets a whole buffer; DecodeImageFile has already said why on stderr.
    if (!DecodeImageFile(deferred.path, surface.width, surface.height, surface)) {
        surface.hasAlpha = true;
        surface.pixels.assign(static_cast<size_t>(surface.width) * surface.height, 0u);
    }
    deferred.path = std::string();
}

int DecodeNextDeferredImage() {
    std::vector<std::weak_ptr<DeferredDecode>>& pending = Deferred();
    while (NextDeferred() < pending.size()) {
        // The cursor advances even past skipped entries; lock gives null once every handle on that
        // picture has been released.
        const std::shared_ptr<DeferredDecode> next = pending[NextDeferred()++].lock();
        if (!next || next->done) continue;
        FinishDecode(*next);
        return 1;
    }
    // Once the queue is drained it is emptied and the cursor reset; 0 tells the caller nothing is
    // left.
    pending.clear();
    NextDeferred() = 0;
    return 0;
}

int AddImage(std::shared_ptr<Surface> surface, int x, int y, int width, int height, bool drawable,
             std::shared_ptr<DeferredDecode> deferred) {
    if (!surface) return -1;
    std::vector<ImageSlot>& slots = Slots();
    // The hint can equal the table's size after the last slot is taken, so min keeps the search in
    // range.
    size_t index = std::min(FirstMaybeFree(), slots.size());
    while (index < slots.size() && slots[index].surface) ++index;
    if (index == slots.size()) {
        if (slots.size() >= kMaxImages) return -1;
        slots.emplace_back();
    }
    // No slot up to this index is free now, so the next search starts past it.
    FirstMaybeFree() = index + 1;
    ImageSlot& slot = slots[index];
    slot.surface = std::move(surface);
    slot.x = x;
    slot.y = y;
    slot.width = width;
    slot.height = height;
    slot.drawable = drawable;
    if (deferred && !deferred->done) {
        // Sheet cells share one DeferredDecode and are added one after another, so comparing with
        // the last entry queues each picture once.
        if (Deferred().empty() || Deferred().back().lock() != deferred) Deferred().push_back(deferred);
        slot.deferred = std::move(deferred);
    }
    return MakeHandle(HandleKind::kImage, static_cast<int>(index));
}

bool LookupImage(int handle, ImageRef& out) {
    if (handle == kBackBuffer) {
        Surface& back = BackBuffer();
        out = ImageRef{&back, 0, 0, back.width, back.height, true};
        return true;
    }
    ImageSlot* slot = SlotOf(handle);
    if (!slot) return false;
    // The first lookup decodes and drops this slot's reference; other cells on the same picture
    // call FinishDecode again, which returns at once.
    if (slot->deferred) {
        FinishDecode(*slot->deferred);
        slot->deferred.reset();
    }
    out = ImageRef{slot->surface.get(), slot->x, slot->y, slot->width, slot->height, slot->drawable};
    return true;
}

int ReleaseImage(int handle) {
    ImageSlot* slot = SlotOf(handle);
    if (!slot) return -1;
    *slot = ImageSlot{};
    size_t index = static_cast<size_t>(HandleIndex(handle));
    if (index < FirstMaybeFree()) FirstMaybeFree() = index;
    return 0;
}

bool LookupImageSize(int handle, int& width, int& height) {
    if (handle == kBackBuffer) {
        width = BackBuffer().width;
        height = BackBuffer().height;
        return true;
    }
    ImageSlot* slot = SlotOf(handle);
    if (!slot) return false;
    width = slot->width;
    height = slot->height;
    return true;
}

void ReleaseAllImages() {
    // Dropping every slot releases all surfaces, so the weak queue entries expire with them.
    Slots().clear();
    Deferred().clear();
    NextDeferred() = 0;
    FirstMaybeFree() = 0;
}

int LiveImageCount() {
    return static_cast<int>(std::count_if(Slots().begin(), Slots().end(),
                                          [](const ImageSlot& slot) { return slot.surface != nullptr; }));
}
