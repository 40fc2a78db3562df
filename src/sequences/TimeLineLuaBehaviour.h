#pragma once
// Per-instance companion of a sequence: the script callbacks raised while it plays, and which of
// its direct children were switched on when it was first seen. A pooled sequence is switched off
// by deactivating its children, so this record is what lets it come back exactly as authored.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class TimeLineLuaBehaviour : public engine::Component {
public:
    using Callback = std::function<void()>;

    struct ChildActiveState {
        std::weak_ptr<engine::Node> child;
        bool activeSelf = false;
    };

    /// Records the direct children in order; only the first call records anything.
    void CaptureInitialChildActiveStates();
    /// Empties the callback lists; lists never created stay absent.
    void ClearAllCallback();

    bool hasCapturedChildStates() const { return captured_; }
    const std::vector<ChildActiveState>& initialChildActiveStates() const { return childStates_; }

    std::optional<std::vector<Callback>> playedCallbacks;
    std::optional<std::vector<Callback>> stoppedCallbacks;
    std::optional<std::vector<Callback>> pausedCallbacks;
    std::optional<std::vector<Callback>> timelineEventCallbacks;

private:
    bool captured_ = false;
    std::vector<ChildActiveState> childStates_;
};

}  // namespace stalwyn
