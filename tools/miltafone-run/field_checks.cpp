/*
 * Validates the global play state: the current floor index, the slime's tile position, and each
 * object table's count and entries. Each check writes a message into error and returns false at
 * its first failure. CheckFieldState runs the checks in a fixed order, joining the tables with &&,
 * so only the first failing table is reported and later tables are not examined.
 */
#include "field_checks.h"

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
#include "objects/text_ctrl.h"
#include "objects/warp_hall.h"
#include "stage/object_tables.h"
#include "stage/stage_grid.h"
#include "system/game_globals.h"

namespace {

// The position must be inside the field per IsInField, and floor must be in 0..kFloorCount − 1.
bool OnField(const CCbase& object) {
    return IsInField(object.x, object.y) && object.floor >= 0 && object.floor < kFloorCount;
}

// The count is checked against 0..Capacity before the loop, so the loop never reads past items.
// Each of the first count entries must then be non-null and on the field. Example: "blocks entry 3
// is empty".
template <class T, int Capacity>
bool CheckTable(const char* name, const ObjectTable<T, Capacity>& table, std::string& error) {
    if (table.count < 0 || table.count > Capacity) {
        error = std::string(name) + " holds " + std::to_string(table.count) + " objects, capacity " +
                std::to_string(Capacity);
        return false;
    }
    for (int i = 0; i < table.count; ++i) {
        const T* object = table.items[i];
        if (object == nullptr) {
            error = std::string(name) + " entry " + std::to_string(i) + " is empty";
            return false;
        }
        if (!OnField(*object)) {
            error = std::string(name) + " entry " + std::to_string(i) + " is off the field at floor " +
                    std::to_string(object->floor) + " (" + std::to_string(object->x) + ", " +
                    std::to_string(object->y) + ")";
            return false;
        }
    }
    return true;
}

// Checks tile coordinates against 0..kFieldSize − 1 directly, comparing them as doubles.
bool SlimeOnField(const Player& slime) {
    const double last = kFieldSize - 1;
    return slime.tileX >= 0 && slime.tileX <= last && slime.tileY >= 0 && slime.tileY <= last;
}

}  // namespace

bool CheckFieldState(std::string& error) {
    if (g_Floor < 0 || g_Floor >= kFloorCount) {
        error = "floor " + std::to_string(g_Floor);
        return false;
    }
    // A null player passes; only a present slime must lie on the field.
    if (g_Player != nullptr && !SlimeOnField(*g_Player)) {
        error = "slime off the field at (" + std::to_string(g_Player->tileX) + ", " +
                std::to_string(g_Player->tileY) + ")";
        return false;
    }
    return CheckTable("belts", g_BeltList, error) && CheckTable("blocks", g_BlockList, error) &&
           CheckTable("plates", g_PressureList, error) && CheckTable("switches", g_SwitchList, error) &&
           CheckTable("doors", g_DoorList, error) && CheckTable("halls", g_HallList, error) &&
           CheckTable("warps", g_WarpHallList, error) && CheckTable("rays", g_RayList, error) &&
           CheckTable("one-up potions", g_OneUpPotionList, error) &&
           CheckTable("movable potions", g_MovablePotionList, error) &&
           CheckTable("light potions", g_LightPotionList, error) &&
           CheckTable("darkness", g_DarknessList, error) && CheckTable("items", g_HiddenItemList, error) &&
           CheckTable("enemies", g_EnemyList, error) && CheckTable("enemy controls", g_EneCtrlList, error) &&
           CheckTable("texts", g_TextCtrlList, error) && CheckTable("rain", g_RainList, error);
}
