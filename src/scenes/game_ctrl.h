// The game controller: scenes, play flow and the HUD.
#pragma once

class GameCtrl_c {
public:
    // Builds the player, menus, stage select, ending; fills the live grids with 255; loads the texts.
    GameCtrl_c();
    void UpdateScene();
    void DrawScene();

    // One play frame: the slime, the tile objects, respawn, run start, the exit and game over.
    void UpdatePlay();
    // Holding X for 12 frames gives up the current slime.
    void CheckGiveUp();
    // A fresh slime at column 7 in a freshly reset stage.
    void RestartStage();
    // Puts the current stage back into its start state and rebuilds its objects.
    void ResetStage();

    // Set once the stage was advanced for the exit the slime stands on; cleared off the exit.
    unsigned char stageAdvanced = 0;

private:
    void ClearStage();
    void AdvanceToNextStage();
    void DrawPlay();
};

// The one controller, for the editor's test play and the tools; set by the constructor.
extern GameCtrl_c* g_GameCtrl;

// Replaces the current slime by a new one at the column (the old one is deleted).
void ReplacePlayer(int column);
