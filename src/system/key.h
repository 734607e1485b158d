// Keyboard counters: frames each key has been held, sampled once per frame by the main loop.
#pragma once

template <class T>
class CSingleton {
public:
    static T* GetInstance() {
        if (s_instance == nullptr) s_instance = new T();
        return s_instance;
    }
    virtual ~CSingleton() { s_instance = nullptr; }

protected:
    CSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};

class CKey : public CSingleton<CKey> {
public:
    int count[256] = {};
    // Copies of count[] for the keys the game reads by name.
    int X = 0;       // 0x2D
    int Z = 0;       // 0x2C
    int Up = 0;      // 0xC8
    int Down = 0;    // 0xD0
    int Right = 0;   // 0xCD
    int Left = 0;    // 0xCB
    int Escape = 0;  // 0x01

    // Reads the keyboard once: held keys count up, released keys drop to 0.
    void UpdateCounters();
};

// How readers tell gestures apart from a counter value n.
// The first frame of a hold.
inline bool IsPressFrame(int n) { return n == 1; }
// The title's start item waits for the second frame of a Z hold.
inline bool IsStartPressFrame(int n) { return n == 2; }
// Held 12 frames: fires once per hold.
inline bool IsHoldGestureFrame(int n) { return n == 12; }
// Pause and game-over menus: a step at the press, then every 10 frames from the 40th.
inline bool IsMenuRepeatFrame(int n) { return n == 1 || (n > 30 && n % 10 == 0); }
// Title menu: a step at the press and every 20 frames of holding.
inline bool IsTitleRepeatFrame(int n) { return n % 20 == 1; }
