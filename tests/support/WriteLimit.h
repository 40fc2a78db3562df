#pragma once
// Makes every file write of this process beyond `bytes` fail with EFBIG while the object lives
// (RLIMIT_FSIZE, with SIGXFSZ ignored), so tests can make a save fail even when they run as the
// superuser, who may write into any folder.
#include <signal.h>
#include <sys/resource.h>

namespace stalwyn::test {

class WriteLimit {
public:
    explicit WriteLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, savedSignal_);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace stalwyn::test
