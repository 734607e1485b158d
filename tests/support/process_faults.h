// Test helpers for what can befall a process that writes files: a call that might never return, a disk
// that fills up, a second process at work in the same folder at a chosen moment.
#pragma once

#include <functional>
#include <sys/resource.h>
#include <sys/types.h>

// Runs the call in a child process: true when it returns, and the child ends with status 0, within a
// bound of 30 s. A call that waits on a FIFO would hold the program for ever; a save or an output takes
// milliseconds, some tenths of a second on a busy disk, so the bound only catches that.
// A fork that fails runs nothing, and so is no call that returned.
bool ReturnsInTime(const std::function<void()>& call);
// The same with the fork given, so that the guard's own test can make it fail.
bool ReturnsInTime(const std::function<void()>& call, pid_t (*forkProcess)());

// The file size limit makes writes past 1000 bytes fail as on a full disk, without the signal that would
// end the process. For its lifetime.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

// A child process that runs body and stops where body calls PauseHere, until the parent lets it go on.
// A child still running at destruction is killed.
class PausedChild {
public:
    explicit PausedChild(const std::function<void()>& body);
    ~PausedChild();
    PausedChild(const PausedChild&) = delete;
    PausedChild& operator=(const PausedChild&) = delete;

    // True once the child stands at its pause; false when it ended first.
    bool WaitForPause();
    // Lets the paused child go on.
    void GoOn();
    // Kills the child (SIGKILL) where it stands.
    void Kill();
    // Waits for the child's end: its exit status, or -1 when a signal ended it.
    int Wait();

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int paused_ = -1;  // the child writes a byte here at its pause
    int goOn_ = -1;    // and waits for one here
    bool ended_ = false;
};

// In the child of a PausedChild: tells the parent and waits until it says go on. Only the first call
// pauses; later ones do nothing.
void PauseHere();
