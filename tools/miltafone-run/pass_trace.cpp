/*
 * Builds the one-line description of the game after a pass that the runner writes to its trace
 * file. Scene, fade, flag and slime values are printed as numbers. The bulk state goes through a
 * Digest and appears as 64-bit hex values: the stage grids, switch channels, every object table,
 * the message queue and the presented picture. Each digest starts from a fresh Digest and adds its
 * values in a fixed order, so the line depends only on game state, never on addresses or image
 * handle numbers.
 */
#include "pass_trace.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "objects/belt.h"
#include "objects/block.h"
#include "objects/darkness.h"
#include "objects/door.h"
#include "objects/ene_ctrl.h"
#include "objects/enemy.h"
#include "objects/hall.h"
#include "objects/hidden_item.h"
#include "objects/p_light.h"
#include "objects/p_movable.h"
#include "objects/p_one_up.h"
#include "objects/player.h"
#include "objects/pressure.h"
#include "objects/rain.h"
#include "objects/ray.h"
#include "objects/switch.h"
#include "objects/switch_channels.h"
#include "objects/text_ctrl.h"
#include "objects/warp_hall.h"
#include "platform/surface.h"
#include "scenes/fade.h"
#include "scenes/message_window.h"
#include "scenes/play_flow_flags.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"

namespace {

// A running 64-bit mix of the values added: the same values in the same order give the same digest
// in every process. Four lanes for long runs of words, so a picture costs little more than reading it.
class Digest {
public:
    // Scalars all go into lane 0; the other three lanes change only in AddWords.
    void Add(long long value) { lane_[0] = Mix(lane_[0], static_cast<uint64_t>(value)); }
    // The double's bit pattern is mixed, not its value, so any two doubles whose bits differ, 0.0
    // and -0.0 among them, give different digests.
    void Add(double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<long long>(bits));
    }
    // Runs of 32-bit values (pixels, grid cells), read directly and left out of the sanitizers' checks:
    // the loop reads only arrays it is handed whole, and checked it would cost a sanitizer build more
    // than the game's own frame.
    template <class Word>
    __attribute__((no_sanitize("address", "undefined"))) void AddWords(const Word* data, size_t count) {
        // Words are read as uint32_t, so only 4-byte element types such as int or a 32-bit pixel
        // compile.
        static_assert(sizeof(Word) == sizeof(uint32_t));
        const auto* words = reinterpret_cast<const uint32_t*>(data);
        // Locals, so the lanes stay in registers; the lanes are mixed in full only in Value().
        uint64_t a = lane_[0], b = lane_[1], c = lane_[2], d = lane_[3];
        // Whole groups of four go one word per lane. With count 10, words 0..7 take two rounds,
        // words 8 and 9 go singly into lane 0 below, and then 10 itself is added.
        size_t done = 0;
        for (; done + 4 <= count; done += 4) {
            a = (a ^ words[done]) * kOdd;
            b = (b ^ words[done + 1]) * kOdd;
            c = (c ^ words[done + 2]) * kOdd;
            d = (d ^ words[done + 3]) * kOdd;
        }
        lane_[0] = a, lane_[1] = b, lane_[2] = c, lane_[3] = d;
        for (; done < count; ++done) Add(static_cast<long long>(words[done]));
        // Adding the count marks where the run ends, so the same words split into runs differently
        // give different digests.
        Add(static_cast<long long>(count));
    }
    uint64_t Value() const {
        uint64_t value = 0;
        for (uint64_t lane : lane_) value = Mix(value, lane);
        return value;
    }

private:
    // Changing this multiplier, the shift in Mix or the starting lanes changes every digest, so
    // only traces from the same Digest compare.
    static constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    static uint64_t Mix(uint64_t hash, uint64_t value) {
        hash = (hash ^ value) * kOdd;
        return hash ^ (hash >> 29);
    }
    uint64_t lane_[4] = {1, 2, 3, 4};
};

// Ints are widened to long long, and the tile and draw positions are added as doubles, bit for
// bit.
void AddBase(Digest& d, const CCbase& o) {
    for (int v : {o.x, o.y, o.floor, o.id, o.link}) d.Add(static_cast<long long>(v));
    for (int v : o.counters) d.Add(static_cast<long long>(v));
    for (double v : {o.tileX, o.tileY, o.drawX, o.drawY}) d.Add(v);
}

void AddInts(Digest& d, std::initializer_list<long long> values) {
    for (long long v : values) d.Add(v);
}

// What each class keeps beside the base; image handles are left out, as they number the pictures
// in the order a process happened to make them.
void AddOwn(Digest& d, const Belt_c& o) { AddInts(d, {o.frame, o.running, o.direction, o.stoppedByDefault}); }
void AddOwn(Digest& d, const Block_c& o) {
    AddInts(d, {o.frame, o.appearing, o.offsetX, o.offsetY, o.pushHold, o.pushable, o.lightLevel});
}
void AddOwn(Digest& d, const Switch_c& o) { AddInts(d, {o.latch}); }
void AddOwn(Digest& d, const Door_c& o) { AddInts(d, {o.open, o.builtOpen, o.closedTile, o.frame}); }
void AddOwn(Digest& d, const Hall_c& o) { AddInts(d, {o.closed, o.builtClosed}); }
void AddOwn(Digest& d, const WarpHall_c& o) { AddInts(d, {o.frame}); }
void AddOwn(Digest& d, const Ray_c& o) {
    AddInts(d,
            {o.direction, o.frame, o.inLine, o.lineFrames, o.beamLength, o.firing, o.fireFrames, o.struck});
}
void AddOwn(Digest& d, const P_OneUp_c& o) { AddInts(d, {o.available, o.flash}); }
void AddOwn(Digest& d, const P_Movable_c& o) { AddInts(d, {o.available, o.flash}); }
void AddOwn(Digest& d, const P_Light_c& o) { AddInts(d, {o.available, o.flash}); }
void AddOwn(Digest& d, const Darkness_c& o) { AddInts(d, {o.complete}); }
void AddOwn(Digest& d, const HiddenItem_c& o) {
    AddInts(d, {o.available, o.shown, o.textKind, o.pageCount, o.tileCode});
}
void AddOwn(Digest& d, const Enemy_c& o) {
    AddInts(d, {o.pixelX, o.pixelY, o.direction, o.speed, o.state, o.waitFrames, o.attackDir, o.blazeFrame,
                o.blocked, o.enemyAhead, o.heldX, o.heldY, o.heldPass});
}
void AddOwn(Digest& d, const Ene_Ctrl_c& o) {
    AddInts(d, {o.pixelX, o.pixelY, o.routeCommand, o.routeSpeed, o.routeWait});
}
void AddOwn(Digest& d, const Text_Ctrl_c& o) { AddInts(d, {o.active}); }
// Plates and rain keep nothing of their own that play reads.
template <class T>
void AddOwn(Digest&, const T&) {}

// The count goes in before the items, and a null slot is skipped without a marker. The loop also
// stops at Capacity, so a count above it reads no slot past the array.
template <class T, int Capacity>
void AddTable(Digest& d, const ObjectTable<T, Capacity>& table) {
    d.Add(static_cast<long long>(table.count));
    for (int i = 0; i < table.count && i < Capacity; ++i) {
        if (table.items[i] == nullptr) continue;
        AddBase(d, *table.items[i]);
        // Takes the class's own overload where one exists and otherwise the empty template.
        AddOwn(d, *table.items[i]);
    }
}

// Tables are added in this fixed order; reordering them changes the digest for the same objects.
uint64_t ObjectsDigest() {
    Digest d;
    AddTable(d, g_BeltList);
    AddTable(d, g_BlockList);
    AddTable(d, g_PressureList);
    AddTable(d, g_SwitchList);
    AddTable(d, g_DoorList);
    AddTable(d, g_HallList);
    AddTable(d, g_WarpHallList);
    AddTable(d, g_RayList);
    AddTable(d, g_OneUpPotionList);
    AddTable(d, g_MovablePotionList);
    AddTable(d, g_LightPotionList);
    AddTable(d, g_DarknessList);
    AddTable(d, g_HiddenItemList);
    AddTable(d, g_EnemyList);
    AddTable(d, g_EneCtrlList);
    AddTable(d, g_TextCtrlList);
    AddTable(d, g_RainList);
    return d.Value();
}

// The live grids of the stage being played and the switch channels.
uint64_t FieldDigest() {
    Digest d;
    // With g_Stage outside 0..kStageCount-1 the grids are left out and only the switch channels
    // count.
    if (g_Stage >= 0 && g_Stage < kStageCount) {
        // One stage's slice size over sizeof(int) is the count of every cell in its four inner
        // dimensions, read as one flat run from the first cell.
        d.AddWords(&g_StageMap[g_Stage][0][0][0][0], sizeof g_StageMap[g_Stage] / sizeof(int));
        d.AddWords(&g_EnemyMap[g_Stage][0][0][0][0], sizeof g_EnemyMap[g_Stage] / sizeof(int));
    }
    d.AddWords(g_SwitchState, kSwitchChannelCount);
    return d.Value();
}

uint64_t MessageDigest() {
    Digest d;
    d.AddWords(g_MessageQueue, kMessageQueueSize);
    d.AddWords(g_MessageKind, kMessageQueueSize);
    AddInts(d, {g_MessageStart, g_TextLock, g_MessagePrinting, g_MessageFrame, g_MessageLine, g_MessageByte,
                g_MessageBlink});
    return d.Value();
}

uint64_t PictureDigest() {
    const Surface& picture = BackBuffer();
    Digest d;
    // The width goes in before the pixels, so the same pixels in another shape digest differently;
    // the height follows from the pixel count.
    d.Add(static_cast<long long>(picture.width));
    d.AddWords(picture.pixels.data(), picture.pixels.size());
    return d.Value();
}

void Append(std::string& line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& line, const char* format, ...) {
    // A piece longer than 511 characters is cut short by vsnprintf.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    line += text;
}

// Doubles are printed with %.17g, enough digits to read back the same bits, so a position
// difference below a pixel still shows. The counters and the four direction-queue words left
// unprinted go into the rest digest.
void AppendSlime(std::string& line) {
    const Player* p = g_Player;
    if (p == nullptr) {
        line += " slime=none";
        return;
    }
    Digest rest;
    AddBase(rest, *p);
    AddInts(rest,
            {p->dieAnimCount, p->dyingCount, p->deadCount, p->pixelX, p->pixelY, p->dieFrame, p->dyingFrames,
             p->animFrame, p->holdFrames, p->arrowHeld, p->movableBlock, p->lightLevel});
    rest.AddWords(p->dirQueue, 4);
    Append(line, " slime=%.17g,%.17g draw=%.17g,%.17g step=%.17g dir=%d input=%d belt=%d", p->tileX, p->tileY,
           p->drawX, p->drawY, p->stepOffset, p->direction, p->inputAllowed, p->beltCountdown);
    Append(line, " visible=%d entered=%d dying=%d dead=%d harden=%d rest=%llx", p->visible, p->entered,
           p->dying, p->dead, p->hardenMode, static_cast<unsigned long long>(rest.Value()));
}

}  // namespace

// Scalars come first and digests last, in a fixed order; main writes the pass number before the
// line.
std::string PassTraceLine() {
    std::string line;
    Append(line, "scene=%d stage=%d floor=%d area=%d:%d mode=%d lives=%d/%d time=%d", g_Scene, g_Stage,
           g_Floor, g_Area, g_AreaStage, g_PlayMode, g_Lives, g_EntryLives, g_PlayTime);
    Append(line, " fade=%d/%d/%d/%d menufade=%d/%d/%d", g_FadeState, g_FadeAlpha, g_FadeCount, g_FadeDone,
           g_MenuFadeState, g_MenuFadeAlpha, g_MenuFadeCount);
    Append(line, " goal=%d respawn=%d start=%d warp=%d/%d,%d,%d/%d final=%d/%d at=%d,%d last=%d clock=%d",
           g_GoalReached, g_RespawnRequest, g_RunStartRequest, g_WarpPending, g_WarpTargetX, g_WarpTargetY,
           g_WarpTargetFloor, g_WarpLock, g_FinalTriggerFired, g_EndingNext, g_PlayerX, g_PlayerY,
           g_LastTileX, g_PlayerAnimClock);
    AppendSlime(line);
    Append(line, " field=%llx objects=%llx messages=%llx picture=%llx",
           static_cast<unsigned long long>(FieldDigest()), static_cast<unsigned long long>(ObjectsDigest()),
           static_cast<unsigned long long>(MessageDigest()),
           static_cast<unsigned long long>(PictureDigest()));
    return line;
}
