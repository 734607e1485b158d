#include "objects/block.h"

#include "objects/belt.h"
#include "platform/draw.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"
#include "system/key.h"
#include "system/resources.h"

namespace {

constexpr int kAppearFramesPerPicture = 8;
constexpr int kAppearFrames = 24;
constexpr int kPushHoldFrames = 20;
constexpr int kMoveSpeed = 2;  // picture pixels per frame
constexpr int kDragSound = 22;

// A running belt at the cell whose direction is the given running code.
bool RunningBeltAt(int floor, int x, int y, int code) {
    for (int i = 0; i < g_BeltList.count; ++i) {
        const Belt_c* belt = g_BeltList.items[i];
        if (belt->x == x && belt->y == y && belt->floor == floor && belt->direction == code &&
            belt->running == 1) {
            return true;
        }
    }
    return false;
}

// Brings a picture offset one step nearer to 0; returns the sign of the offset it ended, 0 when the
// move goes on or there was none.
int StepOffset(int& offset) {
    int ended = 0;
    if (offset >= -kMoveSpeed && offset <= kMoveSpeed) {
        ended = offset > 0 ? 1 : offset < 0 ? -1 : 0;
        offset = 0;
    }
    if (offset > 0) {
        offset -= kMoveSpeed;
    } else if (offset < 0) {
        offset += kMoveSpeed;
    }
    return ended;
}

}  // namespace

Block_c::Block_c(int floor, int x, int y, int pushable)
    : CCbase(floor, x, y, g_BlockList.count, LiveCell(floor, LinkLayer, x, y)),
      pushable(static_cast<unsigned char>(pushable != 0)) {
    SetLivePass(floor, x, y, kCellBlocked);
}

Block_c::Block_c(int floor, int x, int y, int pushable, int lightLevel)
    : CCbase(floor, x, y, g_BlockList.count, 255),
      frame(0),
      appearing(1),
      pushable(static_cast<unsigned char>(pushable != 0)),
      lightLevel(lightLevel) {
    SetLivePass(floor, x, y, kCellBlocked);
}

void Block_c::Update() {
    if (appearing == 1) {
        if (++counters[0] >= kAppearFramesPerPicture) {
            ++frame;
            counters[0] = 0;
        }
        if (++counters[1] >= kAppearFrames) {
            counters[1] = 0;
            appearing = 0;
        }
    }
    if (pushable == 1) CheckPush();
    SetLivePass(floor, x, y, kCellBlocked);
    if (appearing == 0) StepMove();
}

void Block_c::Draw() {
    if (floor != g_Floor) return;
    const int cell = (pushable ? 47 : 43) - frame;
    if (cell < 0 || cell >= 48) return;
    DrawImageAt(32 * x + offsetX, 32 * y + 88 + offsetY, g_PlayerImage[cell], 1);
}

void Block_c::ReleaseCell() { SetLivePass(floor, x, y, kCellEmpty); }

void Block_c::MoveByBelt(int direction) {
    if (appearing == 1 || offsetX != 0 || offsetY != 0) return;
    int dx = 0;
    int dy = 0;
    switch (direction) {
        case 1:
            dy = -1;
            break;
        case 2:
            dx = 1;
            break;
        case 3:
            dy = 1;
            break;
        case 4:
            dx = -1;
            break;
        default:
            return;
    }
    if (LivePass(floor, x + dx, y + dy) == kCellBlocked) return;
    StartMove(dx, dy);
}

void Block_c::CheckPush() {
    if (appearing == 1 || g_Floor != floor) return;
    const CKey* key = CKey::GetInstance();
    // Where the slime stands, the arrow toward the block, and the belt code that would carry the block
    // straight back.
    struct PushRow {
        int fromDx, fromDy, held, refusingBelt, dx, dy;
    };
    const PushRow rows[] = {
        {1, 0, key->Left, 64, -1, 0},
        {-1, 0, key->Right, 96, 1, 0},
        {0, 1, key->Up, 80, 0, -1},
        {0, -1, key->Down, 48, 0, 1},
    };
    for (const PushRow& row : rows) {
        if (g_PlayerX != x + row.fromDx || g_PlayerY != y + row.fromDy) continue;
        const int targetX = x + row.dx;
        const int targetY = y + row.dy;
        if (LivePass(floor, targetX, targetY) == kCellBlocked) continue;
        pushHold = row.held != 0 ? pushHold + 1 : 0;
        // Only the exact count fires, so a refused push waits for the arrow to be released.
        if (pushHold != kPushHoldFrames) continue;
        if (RunningBeltAt(floor, targetX, targetY, row.refusingBelt)) return;
        // A block still sliding is pushed from where it stands: the cell it is coming from is freed
        // now, or it would stay a wall (or a wall would be freed) when the new move ends.
        FinishMove();
        StartMove(row.dx, row.dy);
        pushHold = 0;
        PlayEventSound(kDragSound);
        return;
    }
}

void Block_c::StartMove(int dx, int dy) {
    x += dx;
    y += dy;
    if (dx != 0) offsetX = -32 * dx;
    if (dy != 0) offsetY = -32 * dy;
}

void Block_c::FinishMove() {
    if (offsetX != 0) SetLivePass(floor, offsetX > 0 ? x + 1 : x - 1, y, kCellEmpty);
    if (offsetY != 0) SetLivePass(floor, x, offsetY > 0 ? y + 1 : y - 1, kCellEmpty);
    offsetX = 0;
    offsetY = 0;
}

void Block_c::StepMove() {
    // The block's own cell stays blocked; only the cell it came from is freed.
    const int endedX = StepOffset(offsetX);
    if (endedX != 0) SetLivePass(floor, x + endedX, y, kCellEmpty);
    const int endedY = StepOffset(offsetY);
    if (endedY != 0) SetLivePass(floor, x, y + endedY, kCellEmpty);
}

bool AddHardenedBlock(int floor, int x, int y, int pushable, int lightLevel) {
    if (g_BlockList.Full()) return false;
    return g_BlockList.Add(new Block_c(floor, x, y, pushable, lightLevel));
}
