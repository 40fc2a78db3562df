#pragma once
// SIGINT and SIGTERM while the host runs: the first asks for an orderly stop (the run ends at the
// next frame edge and tears the client down); a second one ends the process at once with status
// 130, for a frame that does not come back.
namespace stalwyn::host {

class StopSignals {
public:
    /// Installs the handlers; `orderly` runs in the signal handler and must be
    /// async-signal-safe (set a flag). The previous handlers come back on destruction.
    explicit StopSignals(void (*orderly)());
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

}  // namespace stalwyn::host
