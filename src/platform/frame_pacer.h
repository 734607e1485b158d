// Frame pacing against absolute deadlines: frame n of a run is due at anchor + n/60 s, so rounding never
// accumulates into drift. A loop that falls far behind starts a new run instead of racing to catch up.
#pragma once

#include <chrono>
#include <cstdint>

class FramePacer {
public:
    using Nanoseconds = std::chrono::nanoseconds;

    explicit FramePacer(int framesPerSecond = 60, Nanoseconds maxLag = std::chrono::milliseconds(100))
        : framesPerSecond_(framesPerSecond), maxLag_(maxLag) {}

    // Starts a run: the next frame is due one period after now.
    void Restart(Nanoseconds now) {
        anchor_ = now;
        frames_ = 0;
    }

    // Called once per shown frame; the moment to wait for before the next one (now or earlier: no wait).
    Nanoseconds NextDeadline(Nanoseconds now) {
        ++frames_;
        Nanoseconds deadline = anchor_ + Nanoseconds(frames_ * int64_t{1'000'000'000} / framesPerSecond_);
        if (now - deadline > maxLag_) {
            Restart(now);
            return now;
        }
        return deadline;
    }

private:
    int framesPerSecond_;
    Nanoseconds maxLag_;
    Nanoseconds anchor_{0};
    int64_t frames_ = 0;
};
