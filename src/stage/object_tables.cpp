/*
 * Defines one global table per tile-object class, each with the capacity named in its declaration;
 * every table starts empty, with its pointers null and its count 0.
 */
#include "stage/object_tables.h"

ObjectTable<Belt_c, 256> g_BeltList;
ObjectTable<Block_c, 251> g_BlockList;
ObjectTable<Pressure_c, 256> g_PressureList;
ObjectTable<Switch_c, 256> g_SwitchList;
ObjectTable<Door_c, 512> g_DoorList;
ObjectTable<Hall_c, 128> g_HallList;
ObjectTable<WarpHall_c, 256> g_WarpHallList;
ObjectTable<Ray_c, 256> g_RayList;
ObjectTable<P_OneUp_c, 16> g_OneUpPotionList;
ObjectTable<P_Movable_c, 16> g_MovablePotionList;
ObjectTable<P_Light_c, 16> g_LightPotionList;
ObjectTable<Darkness_c, 16> g_DarknessList;
ObjectTable<HiddenItem_c, 16> g_HiddenItemList;
ObjectTable<Enemy_c, 128> g_EnemyList;
ObjectTable<Ene_Ctrl_c, 128> g_EneCtrlList;
ObjectTable<Text_Ctrl_c, 1024> g_TextCtrlList;
ObjectTable<Rain_C, 16> g_RainList;
