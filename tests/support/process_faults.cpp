/*
 * Fork-based test helpers. ReturnsInTime and PausedChild run code in a child that alarm ends after
 * 30 seconds and that otherwise exits with _exit(0). PausedChild and PauseHere meet through two
 * pipes; the child's ends sit in file-scope globals, so code deep inside body can pause without a
 * handle. FullDisk lowers the soft file-size limit and ignores SIGXFSZ, restoring both when
 * destroyed.
 */
#include "support/process_faults.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The two pipe ends of the child of a PausedChild; -1 in any other process.
int g_PausedEnd = -1;
int g_GoOnEnd = -1;

constexpr unsigned kGenerousSeconds = 30;

}  // namespace

bool ReturnsInTime(const std::function<void()>& call) { return ReturnsInTime(call, fork); }

bool ReturnsInTime(const std::function<void()>& call, pid_t (*forkProcess)()) {
    // Flushing before the fork keeps buffered output from being written by both processes.
    std::fflush(nullptr);
    const pid_t child = forkProcess();
    // No child ran the call: nothing returned. (A wait on -1 would take any other child, or none.)
    if (child < 0) return false;
    if (child == 0) {
        // SIGALRM's default action ends the child by signal, so WIFEXITED fails and the result is
        // false.
        alarm(kGenerousSeconds);
        // What it says is not the parent's to count.
        std::freopen("/dev/null", "w", stderr);
        call();
        // _exit skips exit handlers and the flush of stdio buffers copied from the parent.
        _exit(0);
    }
    int status = 0;
    pid_t waited;
    // waitpid is retried while a signal interrupts it.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

FullDisk::FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = old_;
    // Only the soft limit changes: 1000 bytes.
    full.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &full);
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
}

PausedChild::PausedChild(const std::function<void()>& body) {
    int paused[2];
    int goOn[2];
    // On pipe failure pid_ and both ends stay -1, so WaitForPause returns false and the destructor
    // does nothing.
    if (pipe(paused) != 0) return;
    if (pipe(goOn) != 0) {
        close(paused[0]);
        close(paused[1]);
        return;
    }
    std::fflush(nullptr);
    // If fork fails, the parent still closes the write end below, so WaitForPause reads
    // end-of-file and returns false.
    pid_ = fork();
    if (pid_ == 0) {
        close(paused[0]);
        close(goOn[1]);
        g_PausedEnd = paused[1];
        g_GoOnEnd = goOn[0];
        alarm(kGenerousSeconds);
        body();
        _exit(0);
    }
    // The parent closes the child's ends, so a child that ends without pausing gives end-of-file
    // instead of a hang.
    close(paused[1]);
    close(goOn[0]);
    paused_ = paused[0];
    goOn_ = goOn[1];
}

PausedChild::~PausedChild() {
    // Killed and then waited for, so no unreaped child is left.
    if (pid_ > 0 && !ended_) {
        Kill();
        Wait();
    }
    if (paused_ >= 0) close(paused_);
    if (goOn_ >= 0) close(goOn_);
}

bool PausedChild::WaitForPause() {
    char byte = 0;
    return paused_ >= 0 && read(paused_, &byte, 1) == 1;
}

void PausedChild::GoOn() {
    const char byte = 1;
    // A child that cannot be told to go on is killed rather than left waiting.
    if (goOn_ >= 0 && write(goOn_, &byte, 1) != 1) Kill();
}

void PausedChild::Kill() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGKILL);
}

int PausedChild::Wait() {
    if (pid_ <= 0 || ended_) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PauseHere() {
    if (g_PausedEnd < 0) return;
    const char byte = 1;
    char answer = 0;
    const bool told = write(g_PausedEnd, &byte, 1) == 1;
    close(g_PausedEnd);
    g_PausedEnd = -1;
    // Exit status 3 marks a child that lost contact with its parent.
    if (!told || read(g_GoOnEnd, &answer, 1) != 1) _exit(3);
    close(g_GoOnEnd);
    g_GoOnEnd = -1;
}
