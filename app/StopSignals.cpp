#include "StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace stalwyn::host {

namespace {

std::atomic<int> received{0};
std::atomic<void (*)()> orderlyStop{nullptr};
struct sigaction previousInt {};
struct sigaction previousTerm {};

void OnStopSignal(int) {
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
    received = 0;
    orderlyStop = orderly;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    orderlyStop = nullptr;
}

}  // namespace stalwyn::host
