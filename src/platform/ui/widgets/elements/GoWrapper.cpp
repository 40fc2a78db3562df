#include "platform/ui/widgets/elements/GoWrapper.h"

#include "platform/engine/Node.h"
#include "platform/render/Renderer.h"

namespace stalwyn::ui {

void GoWrapper::SetWrapTarget(const std::shared_ptr<engine::Node>& target, bool cloneMaterial) {
    if (auto old = target_.lock(); old && old != target && old->IsAlive() && old->parent() == nodeIfAny().get())
        old->SetParent(nullptr, true);
    target_ = target;
    cloneMaterial_ = cloneMaterial;
    if (!target || !target->IsAlive()) return;
    target->SetParent(node(), false);
    if (cloneMaterial)
        for (const auto& renderer : target->GetComponentsInChildren<render::Renderer>(true)) renderer->materials();
}

void GoWrapper::OnDispose() {
    // The wrapped node is the caller's: it leaves the UI instead of going down with it.
    if (auto t = target_.lock(); t && t->IsAlive() && hasNode() && t->parent() == nodeIfAny().get())
        t->SetParent(nullptr, true);
}

}  // namespace stalwyn::ui
