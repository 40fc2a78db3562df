#pragma once
// SIGINT and SIGTERM while the host runs: the first asks for an orderly stop (the run ends at the
// next frame edge and tears the client down); a second one ends the process at once with status
// 130, whatever the main thread is doing (a frame, a start-up or a teardown that does not come
// back).
namespace stalwyn::host {

class StopSignals {
public:
    /// Installs the handlers; `orderly` runs in the signal handler and must be
    /// async-signal-safe (set a flag). Scopes nest: an inner one's `orderly` answers the first
    /// signal while it lives, and the count of signals runs on across them. The outermost one
    /// puts the previous handlers back on destruction.
    explicit StopSignals(void (*orderly)());
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// Whether a signal came since the outermost scope began.
    static bool Received();

private:
    void (*outerOrderly_)() = nullptr;
    bool outermost_ = false;
};

}  // namespace stalwyn::host
