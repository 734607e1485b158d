// Frame pacing against absolute deadlines: frame n of a run is due at anchor + n/60 s, so rounding never
// accumulates into drift. A loop that falls far behind starts a new run instead of racing to catch up.
// Times are plain nanosecond counts of a steady clock (no <chrono>: game-side code builds as code page 932).
#pragma once

#include <cstdint>

class FramePacer {
public:
    static constexpr int64_t kSecond = 1'000'000'000;

    explicit FramePacer(int framesPerSecond = 60, int64_t maxLagNs = kSecond / 10)
        : framesPerSecond_(framesPerSecond), maxLagNs_(maxLagNs) {}

    // Starts a run: the next frame is due one period after now.
    void Restart(int64_t nowNs) {
        anchorNs_ = nowNs;
        frames_ = 0;
    }

    // Called once per shown frame; the moment to wait for before the next one (now or earlier: no wait).
    int64_t NextDeadline(int64_t nowNs) {
        ++frames_;
        int64_t deadline = anchorNs_ + frames_ * kSecond / framesPerSecond_;
        if (nowNs - deadline > maxLagNs_) {
            Restart(nowNs);
            return nowNs;
        }
        return deadline;
    }

private:
    int framesPerSecond_;
    int64_t maxLagNs_;
    int64_t anchorNs_ = 0;
    int64_t frames_ = 0;
};
