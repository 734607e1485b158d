// A play scene on a sketched stage, run pass by pass through the real main-loop pass on the headless
// backend. Tiles and slime pictures are solid colours, so captures can be read pixel by pixel.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/stage_fixture.h"
#include "system/system.h"

// Colours of the test pictures.
constexpr unsigned int kWallColor = 0xFF404040u;    // tile 1
constexpr unsigned int kGroundColor = 0xFF20A020u;  // tile 2
constexpr unsigned int kSlimeColor = 0xFF2040F0u;   // every slime picture, also the life icon

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture();
    ~PlayFixture() override;

    // Stores the sketch in slot, sets the run's globals as the stage select does, and runs the first
    // play pass, which starts the run.
    void StartRun(const StageSketch& sketch, int playMode, int lives, int slot = 0, int area = 0,
                  int areaStage = 0);
    // Passes with exactly these keys held (DirectInput scan codes).
    void Pass(std::initializer_list<int> keys = {});
    void Passes(int count, std::initializer_list<int> keys = {});
    // Passes until the slime has slid into its cell (at most 40).
    void Settle();
    // Puts the current slime at rest on (x, y), facing nowhere.
    static void PlaceSlime(int x, int y);

    // Plays recorded of the event sound kind since the fixture was made.
    static int SoundPlays(int kind);
    // A pixel of an image or of the back buffer (-2).
    static unsigned int Pixel(int image, int x, int y);
    // A drawable image of one colour.
    static int SolidImage(int width, int height, unsigned int color);
    // The back buffer's pixels in x1..x2-1, y1..y2-1, row by row.
    static std::vector<unsigned int> ScreenRegion(int x1, int y1, int x2, int y2);

    TempDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
    System_c system_;
};

// A 16 x 16 floor 0 of free ground with the given rows laid over its top.
StageSketch OpenStage(const std::vector<std::string>& rows = {});
