#pragma once
// Swaps its node's animator controller for one loaded through the asset facade, and owns the load
// id (and the handles of the clips the controller names) until the next load or its destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"

namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn::character {

class AnimatorControllerLoader : public engine::Component {
public:
    AnimatorControllerLoader() : Component("AnimatorControllerLoader") {}

    /// Releases what is held, loads the controller asset (an animator-controller document) and
    /// sets it on the animator; a failed load sets none but still holds its id.
    void Load(const std::string& controllerAbPath, const std::string& controllerAbName);
    void Release();

    int64_t handler() const { return _handler; }

    /// Reads a controller document, loading the clips it names through the asset facade into
    /// `clipHandles`; null (logged) when the document is not a controller.
    static std::shared_ptr<engine::AnimatorController> Read(const std::string& text, const std::string& file,
                                                            std::vector<std::shared_ptr<pkg::AssetHandle>>& clipHandles);

protected:
    void Awake() override;
    void OnDestroy() override { Release(); }

private:
    std::shared_ptr<engine::Animator> _animator;
    int64_t _handler = 0;
    std::vector<std::shared_ptr<pkg::AssetHandle>> clipHandles_;
};

/// Registers the loader for content; what it holds comes from `Load`.
void RegisterAnimatorControllerLoaderType();

}  // namespace stalwyn::character
