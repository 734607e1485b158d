// The game played in this process as a player plays it: keys tapped on the title and the stage
// select, up to the go that starts a run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "support/headless_game.h"

class PlayedGame {
public:
    explicit PlayedGame(const std::string& dataDir) : game_(dataDir) {}

    void Pass(const uint8_t keys[256]);
    // Only these keys held.
    void Pass(std::initializer_list<int> keys = {});

    // Taps the key as a player does (held a few frames, then let go) until done() holds; false after
    // about limit passes.
    template <typename Done>
    bool TapUntil(int key, Done done, int limit = 2000) {
        for (int i = 0; i < limit; i += kTapFrames + kReleaseFrames) {
            for (int k = 0; k < kTapFrames && !done(); ++k) Pass({key});
            for (int k = 0; k < kReleaseFrames && !done(); ++k) Pass();
            if (done()) return true;
        }
        return done();
    }

    template <typename Done>
    bool IdleUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) Pass();
        return done();
    }

    int RunThroughLoading() { return game_.RunThroughLoading(); }

private:
    static constexpr int kTapFrames = 4;
    static constexpr int kReleaseFrames = 4;
    HeadlessGame game_;
};

// From the title or the stage select at rest: the cursor walked to the area's node, the list's line
// chosen and go. Returns after the pass in which the select starts the run, with no key held since go;
// empty, or what could not be done (a node or line not open).
std::string StartRunThroughSelect(PlayedGame& game, int area, int line);

// A save file in dir that opens the line of the area's list and every node up to the area; empty, or
// why it could not be written.
std::string WriteSaveOpening(const std::string& dir, int area, int line);
