/*
 * Loads a controller document, resolves the clips it names and puts the result on the animator of
 * the same node. The load id and the clip handles are held together and given back together,
 * before each new load and on destruction. A load that fails still goes through the same steps,
 * with a null controller.
 */
#include "character/animator/AnimatorControllerLoader.h"

#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "platform/anim/AnimationClip.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

void AnimatorControllerLoader::Awake() {
    if (node()) _animator = node()->GetComponent<engine::Animator>();
}

void AnimatorControllerLoader::Release() {
    // Zero means that no load is held; resetting the id lets this run again, for example from a
    // load and later from destruction, without releasing the same id twice.
    if (_handler != 0) {
        ResourceLoader::ReleaseAsset(_handler);
        _handler = 0;
    }
    for (auto& h : clipHandles_)
        if (h) h->Release();
    clipHandles_.clear();
}

std::shared_ptr<engine::AnimatorController> AnimatorControllerLoader::Read(
    const std::string& text, const std::string& file, std::vector<std::shared_ptr<pkg::AssetHandle>>& clipHandles) {
    struct Context {
        std::vector<std::shared_ptr<pkg::AssetHandle>>* handles;
    } context{&clipHandles};
    // The lambda captures nothing and reaches the handle list through the context pointer. The
    // handle is stored even when it yields no clip, so that it is still released later.
    auto resolve = [](const std::string& location, void* c) -> std::shared_ptr<engine::AnimationClip> {
        auto handle = ResourceLoader::LoadAssetSync(location);
        if (!handle) return nullptr;
        auto clip = handle->GetAssetObject<engine::AnimationClip>();
        static_cast<Context*>(c)->handles->push_back(handle);
        return clip;
    };
    try {
        // Clips are resolved during parsing, so handles gathered before a failure stay in the
        // caller's list and are the caller's to release.
        return engine::AnimatorController::Parse(text, file, resolve, &context);
    } catch (const std::runtime_error& e) {
        engine::Console::LogError(e.what());
        return nullptr;
    }
}

void AnimatorControllerLoader::Load(const std::string& controllerAbPath, const std::string& controllerAbName) {
    Release();
    std::shared_ptr<pkg::TextAsset> asset;
    _handler = ResourceLoader::LoadAssetSync(controllerAbPath, controllerAbName, asset);
    std::shared_ptr<engine::AnimatorController> controller;
    if (asset) controller = Read(asset->text(), controllerAbPath + "/" + controllerAbName, clipHandles_);
    // Covers a load that comes before `Awake`, or an animator added to the node after it.
    if (!_animator && node()) _animator = node()->GetComponent<engine::Animator>();
    if (!engine::IsAlive(_animator)) return;
    _animator->runtimeAnimatorController = controller;
    _animator->Rebind();
    // States are walked in document order and a layer that already has a current state is skipped.
    // With Idle and Run both on layer 0, Idle is played and Run is passed over, provided `Play`
    // sets the current state at once.
    if (_animator->isActiveAndEnabled()) {
        // A new controller starts each layer on its first state, as on enabling.
        for (const auto& state : controller ? controller->states : std::vector<engine::AnimatorState>{})
            if (_animator->GetCurrentAnimatorStateInfo(state.layer).shortNameHash == 0)
                _animator->Play(state.name, state.layer, 0.0f);
    }
}

void RegisterAnimatorControllerLoaderType() {
    reflect::Class<AnimatorControllerLoader>("AnimatorControllerLoader").Base<engine::Component>();
}

}  // namespace stalwyn::character
