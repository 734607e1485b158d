// The pause and game-over menus, and the captured screen they open over.
#pragma once

class SubMenu_c {
public:
    explicit SubMenu_c(int kind);

    int cursor = 0;
    int frame = 0;
    int closing = 0;
    unsigned char kind = 0;  // 0 pause, 1 game over
    int returnScene = 0;
    double panelOffset = 0.0;
    double panelSpeed = 35.0 / 3.0;
    double panelAccel = -7.0 / 18.0;
};

extern SubMenu_c* g_PauseMenu;
extern SubMenu_c* g_GameOverMenu;
// 800 x 600: the screen behind both menus.
extern int g_PauseBack;

// 0 nothing chosen; 1 back to the game; 2 retry; 3 the fade to the stage select has ended.
int UpdateSubMenu(SubMenu_c* menu);
void DrawSubMenu(SubMenu_c* menu);
// Copies the finished screen into g_PauseBack.
void CapturePauseScreen();
