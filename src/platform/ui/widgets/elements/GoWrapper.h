#pragma once
// A display object that shows an engine scene node inside the UI: the wrapped node is parented
// under the wrapper's own node, so it moves, shows and hides with the UI around it.
#include <memory>

#include "platform/ui/display/DisplayObject.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::ui {

class GoWrapper : public DisplayObject {
public:
    GoWrapper() = default;
    explicit GoWrapper(const std::shared_ptr<engine::Node>& target) { SetWrapTarget(target, false); }

    /// Wraps `target` (null: unwraps); the previous target is let go (left at the scene root),
    /// not destroyed. With `cloneMaterial` every renderer under the target (particles and the
    /// like) draws with its own copies of its materials from then on, so what the UI changes on
    /// them never reaches the shared assets.
    void SetWrapTarget(const std::shared_ptr<engine::Node>& target, bool cloneMaterial);
    std::shared_ptr<engine::Node> wrapTarget() const { return target_.lock(); }
    bool cloneMaterial() const { return cloneMaterial_; }

protected:
    void OnDispose() override;

private:
    std::weak_ptr<engine::Node> target_;
    bool cloneMaterial_ = false;
};

}  // namespace stalwyn::ui
