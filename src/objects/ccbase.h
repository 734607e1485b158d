// Base of every tile object and of the player.
#pragma once

constexpr int kObjectCounterCount = 17;

class CCbase {
public:
    CCbase() = default;
    CCbase(int floor, int x, int y, int id, int link);

    virtual void Update() {}
    virtual void Draw() {}
    // After the two slots: every object is deleted through its own class's table.
    virtual ~CCbase() = default;

    // True on every n-th call, counted on the first counter.
    bool Tick(int n);

    int x = 0;
    int y = 0;
    int floor = 0;
    int id = 0;
    int link = 255;
    int counters[kObjectCounterCount] = {};
    // Position values that only the player uses.
    double tileX = 0.0;
    double tileY = 0.0;
    double drawX = 0.0;
    double drawY = 0.0;
};
