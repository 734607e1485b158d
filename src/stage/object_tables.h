// The tile-object tables: one fixed table of object pointers per class, filled from index 0.
#pragma once

class Belt_c;
class Block_c;
class Pressure_c;
class Switch_c;
class Door_c;
class Hall_c;
class WarpHall_c;
class Ray_c;
class P_OneUp_c;
class P_Movable_c;
class P_Light_c;
class Darkness_c;
class HiddenItem_c;
class Enemy_c;
class Ene_Ctrl_c;
class Text_Ctrl_c;
class Rain_C;

template <class T, int Capacity>
struct ObjectTable {
    static constexpr int kCapacity = Capacity;

    T* items[Capacity] = {};
    int count = 0;

    bool Full() const { return count >= Capacity; }

    // Appends the object. A full table refuses it and deletes it at once, so nothing is ever written
    // past the capacity; callers whose constructors write cells should test Full() before building.
    bool Add(T* object) {
        if (Full()) {
            delete object;
            return false;
        }
        items[count++] = object;
        return true;
    }

    // Deletes every object in table order and empties the table.
    void DeleteAll() {
        for (int i = 0; i < count; ++i) {
            delete items[i];
            items[i] = nullptr;
        }
        count = 0;
    }
};

extern ObjectTable<Belt_c, 256> g_BeltList;
extern ObjectTable<Block_c, 251> g_BlockList;
extern ObjectTable<Pressure_c, 256> g_PressureList;
extern ObjectTable<Switch_c, 256> g_SwitchList;
extern ObjectTable<Door_c, 512> g_DoorList;
extern ObjectTable<Hall_c, 128> g_HallList;
extern ObjectTable<WarpHall_c, 256> g_WarpHallList;
extern ObjectTable<Ray_c, 256> g_RayList;
extern ObjectTable<P_OneUp_c, 16> g_OneUpPotionList;
extern ObjectTable<P_Movable_c, 16> g_MovablePotionList;
extern ObjectTable<P_Light_c, 16> g_LightPotionList;
extern ObjectTable<Darkness_c, 16> g_DarknessList;
extern ObjectTable<HiddenItem_c, 16> g_HiddenItemList;
extern ObjectTable<Enemy_c, 128> g_EnemyList;
extern ObjectTable<Ene_Ctrl_c, 128> g_EneCtrlList;
extern ObjectTable<Text_Ctrl_c, 1024> g_TextCtrlList;
extern ObjectTable<Rain_C, 16> g_RainList;
