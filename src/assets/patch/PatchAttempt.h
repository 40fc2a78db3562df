#pragma once
// One attempt of a patch step: the routine that does its waiting work and the package operation
// it waits for. Cancelling the attempt stops both, so a step entered again (a retry) or left
// leaves no work of the attempt behind.
//
// Cancel may come from inside the attempt's own routine (its failure message is answered at
// once by a retry, or its success changes the step). A running routine cannot be destroyed
// there; it is stopped at its next wait, so the steps' routines end right after any send or
// step change. Callbacks that outlive the routine (a downloader's) test the liveness token.
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/pkg/operations/PackageOperation.h"

namespace stalwyn::engine {
class Object;
}

namespace stalwyn {

class PatchAttempt {
public:
    /// True while the attempt is live.
    using Live = std::shared_ptr<const bool>;

    PatchAttempt() = default;
    PatchAttempt(const PatchAttempt&) = delete;
    PatchAttempt& operator=(const PatchAttempt&) = delete;
    ~PatchAttempt() { Cancel(); }

    /// Cancels the current attempt and begins a new one.
    Live Begin();
    /// Starts `routine` on the patch's routine host as this attempt's work. Logs an error (tag
    /// `tag`) and returns false when no host can run it.
    bool Run(engine::Routine routine, const std::string& tag);
    /// The operation the attempt waits for; aborted when the attempt is cancelled (an operation
    /// that is done already is left as it is).
    void Hold(std::shared_ptr<pkg::PackageOperation> operation);
    void Cancel();

private:
    std::shared_ptr<bool> live_;
    std::weak_ptr<engine::Object> host_;
    engine::RoutineHandle routine_;
    std::shared_ptr<pkg::PackageOperation> operation_;
};

}  // namespace stalwyn
