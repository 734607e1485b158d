// The game controller: scenes, play flow and the HUD.
#pragma once

class GameCtrl_c {
public:
    // Builds the player, menus, stage select, ending; fills the live grids with 255; loads the texts.
    GameCtrl_c();
    void UpdateScene();
    void DrawScene();
};
