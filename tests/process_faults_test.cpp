// The test helpers' own guards: a hang test that could not start its child must not pass.
#include <cerrno>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/process_faults.h"

namespace {

// A fork refused as at the process limit, whoever runs the test (root is not bound by that limit).
pid_t RefusedFork() {
    errno = EAGAIN;
    return -1;
}

TEST(ProcessFaultsTest, ReturnsInTimeOnlyForACallThatRanAndReturned) {
    struct Case {
        const char* what;
        pid_t (*forkProcess)();
        std::function<void()> call;
        bool returned;
    };
    const Case cases[] = {
        {"a call that returns", fork, [] {}, true},
        {"a call that ends its process with a failure", fork, [] { _exit(1); }, false},
        {"no child to run the call", RefusedFork, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReturnsInTime(c.call, c.forkProcess), c.returned);
    }
}

}  // namespace
