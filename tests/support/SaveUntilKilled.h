#pragma once
// Kills a process in the middle of repeated saves. A forked child calls save(1), save(2), … and
// reports each finished save through a pipe; once it has reported `before` saves, the parent lets
// `moment` more pass and sends SIGKILL, so the kill lands anywhere in a save, or between two.
// What the saves left is then checked by the test as the next start of the program would find it.
//
// The moment only decides where the kill lands; the result is checked the same way wherever that
// is, and the parent waits for the child's reports and its end, never for a time.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace stalwyn::test {

struct KilledSaves {
    int reported = 0;     // saves the child finished and reported before it died
    bool killed = false;  // it died of the SIGKILL, not of anything else
};

template <class Save>
KilledSaves SaveUntilKilled(Save&& save, int before, std::chrono::microseconds moment) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        ::close(fds[0]);
        for (int i = 1; i < 1'000'000; ++i) {
            save(i);
            const char done = 1;
            if (::write(fds[1], &done, 1) != 1) ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    KilledSaves result;
    char buffer[256];
    while (result.reported < before) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the child died on its own
        result.reported += static_cast<int>(n);
    }
    const auto until = std::chrono::steady_clock::now() + moment;
    while (std::chrono::steady_clock::now() < until) {
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.reported += static_cast<int>(n);
    ::close(fds[0]);
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return result;
}

}  // namespace stalwyn::test
