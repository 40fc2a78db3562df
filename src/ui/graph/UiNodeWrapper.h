#pragma once
// The node wrapper the UI layer installs in graphs to show scene content. On top of the toolkit's
// wrapper it owns its node: disposing the wrapper returns the node to its scene-node pool (when
// usePool is set) or destroys it. With cloneMaterial, the renderers under the node draw with
// copies of their materials while wrapped (the copies go when the wrapper does). It also keeps
// the list of renderers it shows, collected again on request, and an update event that the
// content can follow (skeletal avatars subscribe to it).
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/widgets/elements/GoWrapper.h"

namespace stalwyn::render {
class Material;
class Renderer;
}  // namespace stalwyn::render

namespace stalwyn {

class UiNodeWrapper : public ui::GoWrapper {
public:
    UiNodeWrapper(const std::shared_ptr<engine::Node>& node, bool cloneMaterial, bool usePool);

    /// Return the node to its pool on disposal instead of destroying it.
    bool usePool = false;

    /// Gives a node back to its pool; installed by the UI layer (the asset layer's pools).
    using PoolRelease = std::function<void(const std::shared_ptr<engine::Node>&)>;
    static void SetPoolRelease(PoolRelease release);

    /// Collects the renderers under the wrapped node (inactive ones too) again.
    void CacheRenderers();
    const std::vector<std::weak_ptr<render::Renderer>>& renderers() const { return renderers_; }
    int cacheCount() const { return cacheCount_; }

    /// Raised by Update: the wrapper's per-frame update of its content.
    using UpdateListener = std::function<void()>;
    void AddUpdateListener(UpdateListener listener) { onUpdate_.push_back(std::move(listener)); }
    void Update();

protected:
    void OnDispose() override;

private:
    std::vector<std::weak_ptr<render::Renderer>> renderers_;
    /// Renderer, and the shared materials it had before the copies.
    std::vector<std::pair<std::weak_ptr<render::Renderer>, std::vector<std::shared_ptr<render::Material>>>> originals_;
    std::vector<UpdateListener> onUpdate_;
    int cacheCount_ = 0;
};

}  // namespace stalwyn
