/*
 * Counts stop signals in process-wide state shared by nested scopes. The outermost scope resets
 * the count and installs the handler; inner ones swap just the callback, each keeping its
 * predecessor to restore, so scopes must end in reverse order of creation.
 */
#include "StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace stalwyn::host {

namespace {

std::atomic<int> received{0};
std::atomic<void (*)()> orderlyStop{nullptr};
int depth = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void OnStopSignal(int) {
    // fetch_add returns the count before this signal: 0 runs the callback, 1 or more leaves
    // through _exit, which skips atexit handlers and stdio flushing.
    if (received.fetch_add(1) > 0) {
        static const char kNow[] = "stalwyn: stopped at once by a second signal\n";
        const ssize_t ignored = ::write(STDERR_FILENO, kNow, sizeof kNow - 1);
        (void)ignored;
        ::_exit(130);
    }
    if (auto orderly = orderlyStop.load()) orderly();
}

}  // namespace

StopSignals::StopSignals(void (*orderly)()) {
    outermost_ = depth++ == 0;
    outerOrderly_ = orderlyStop.exchange(orderly);
    if (!outermost_) return;
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    --depth;
    orderlyStop = outerOrderly_;
    if (!outermost_) return;
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
}

bool StopSignals::Received() { return received.load() > 0; }

}  // namespace stalwyn::host
