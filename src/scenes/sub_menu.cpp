// The menus' own update and drawing are not built yet; the capture behind them is.
#include "scenes/sub_menu.h"

#include "platform/image.h"

SubMenu_c* g_PauseMenu = nullptr;
SubMenu_c* g_GameOverMenu = nullptr;
int g_PauseBack = -1;

SubMenu_c::SubMenu_c(int kind) : kind(static_cast<unsigned char>(kind)) {}

int UpdateSubMenu(SubMenu_c*) { return 0; }
void DrawSubMenu(SubMenu_c*) {}

void CapturePauseScreen() { CaptureDrawTarget(0, 0, 800, 600, g_PauseBack, 1); }
