// Placeholder controller until the play flow lands: nothing to update or draw.
#include "scenes/game_ctrl.h"

GameCtrl_c::GameCtrl_c() {}
void GameCtrl_c::UpdateScene() {}
void GameCtrl_c::DrawScene() {}
