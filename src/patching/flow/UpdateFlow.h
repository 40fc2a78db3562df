#pragma once
// Base of the two update machines: a flow that can no longer go on (no base version, a failed
// check, mergers that cannot be created, downloads that cannot be prepared) stops with a clear
// error instead of resting for ever. Fail logs the error, keeps it and sets the machine's "failed"
// parameter, whose stop graphs end the machine at its next tick.
#include <string>

#include "patching/fsm/FSM.h"

namespace stalwyn {

class UpdateFlow : public FSM {
public:
    static constexpr const char* kFailed = "failed";

    /// Stops the machine at its next tick with this error; the first error is kept.
    void Fail(const std::string& message);
    /// Empty unless the machine stopped (or is stopping) on an error.
    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }

protected:
    UpdateFlow() = default;

private:
    std::string error_;
};

}  // namespace stalwyn
