/*
 * Runs the rig pipeline for a camera and keeps the registry of enabled ones. An update seeds a
 * state from the node and lens, passes it through body, aim, noise and finalize in that order, and
 * writes the raw pose back to the node. Enabling a camera enters it in the registry with a new
 * order number, which ActiveCameras uses to break ties in priority.
 */
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace stalwyn::vcam {

namespace {

// Enabled cameras; weak, so the registry never keeps a camera alive. Dropped when the engine
// resets (its generation changes).
struct Registry {
    uint64_t generation = 0;
    uint64_t counter = 0;
    std::vector<std::weak_ptr<CameraRigVirtualCamera>> cameras;
};

Registry& registry() {
    // The generation is checked on access, so cameras from before an engine reset go at the next
    // use. The counter is not reset with the list, and order numbers keep growing.
    static Registry r;
    const uint64_t generation = engine::Engine::Get().generation();
    if (r.generation != generation) {
        r.cameras.clear();
        r.generation = generation;
    }
    return r;
}

}  // namespace

float Damp(float initial, float dampTime, float deltaTime) {
    if (!(dampTime > 0.0f) || deltaTime < 0.0f) return initial;
    constexpr float kLogResidual = 4.605170186f;  // ln(100): 1 % left after dampTime
    // With a dampTime of 1 s, a step of 0.5 s covers 1 - exp(-2.303) = 0.9. Two such steps cover
    // 0.99, as one of 1 s does, so damping towards a fixed goal does not depend on the frame rate.
    return initial * (1.0f - std::exp(-kLogResidual * deltaTime / dampTime));
}

std::shared_ptr<CameraRigStage> CameraRigVirtualCamera::StageAt(Stage stage) const {
    if (!node()) return nullptr;
    for (const auto& s : node()->GetComponents<CameraRigStage>())
        if (s->stage() == stage) return s;
    return nullptr;
}

void CameraRigVirtualCamera::DestroyStageAt(Stage stage) {
    if (auto existing = StageAt(stage)) engine::Object::DestroyImmediate(existing);
}

int CameraRigVirtualCamera::AddStageHook(StageHook hook) {
    hooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void CameraRigVirtualCamera::RemoveStageHook(int id) {
    std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

void CameraRigVirtualCamera::InvokeExtensions(Stage stage, CameraState& state, float deltaTime) {
    for (const auto& ext : node()->GetComponents<CameraRigExtension>())
        if (ext->enabled()) ext->PostPipelineStageCallback(*this, stage, state, deltaTime);
    // Because the loop runs over a copy, a hook removed by an earlier one is still called this
    // time, and one added now waits for the next stage.
    const auto hooks = hooks_;  // a hook may remove itself
    for (const auto& [id, hook] : hooks) hook(*this, stage, state, deltaTime);
}

void CameraRigVirtualCamera::UpdateCameraState(float deltaTime, float aspect) {
    if (!node()) return;
    // The first update after enabling has no pose to damp from; a negative time tells the stages
    // and Damp to apply changes in full.
    if (!previousValid_) deltaTime = -1.0f;
    CameraState state;
    state.Lens = m_Lens;
    state.Lens.Aspect = aspect > 0.0f && std::isfinite(aspect) ? aspect : m_Lens.Aspect;
    state.RawPosition = node()->position();
    state.RawOrientation = node()->rotation();

    auto run = [&](Stage stage) {
        if (auto s = StageAt(stage); s && s->enabled()) {
            s->MutateCameraState(*this, state, deltaTime);
        } else if (stage == Stage::Aim) {
            // No aim stage: look at the look-at target when there is one.
            if (auto target = LookAt()) {
                const Vector3 dir = target->position() - state.RawPosition;
                // A target at the camera's own position gives no direction, so the orientation
                // stays as it was.
                if (glm::dot(dir, dir) > 1e-10f) state.RawOrientation = math::LookRotation(dir);
            }
        }
        InvokeExtensions(stage, state, deltaTime);
    };
    run(Stage::Body);
    run(Stage::Aim);
    // These two steps look up no stage component; they call the extensions and hooks alone.
    InvokeExtensions(Stage::Noise, state, deltaTime);
    InvokeExtensions(Stage::Finalize, state, deltaTime);

    node()->setPosition(state.RawPosition);
    node()->setRotation(state.RawOrientation);
    state_ = state;
    previousValid_ = true;
}

std::vector<std::shared_ptr<CameraRigVirtualCamera>> CameraRigVirtualCamera::ActiveCameras() {
    auto& r = registry();
    std::vector<std::shared_ptr<CameraRigVirtualCamera>> out;
    std::erase_if(r.cameras, [](const auto& w) { return w.expired(); });
    for (const auto& w : r.cameras)
        if (auto c = w.lock(); c && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a->m_Priority != b->m_Priority) return a->m_Priority > b->m_Priority;
        return a->activationOrder_ > b->activationOrder_;
    });
    return out;
}

void CameraRigVirtualCamera::OnEnable() {
    auto& r = registry();
    // Enabling again takes a higher number, so the camera moves ahead of others with its priority.
    activationOrder_ = ++r.counter;
    r.cameras.push_back(sharedAs<CameraRigVirtualCamera>());
}

void CameraRigVirtualCamera::OnDisable() {
    auto& r = registry();
    std::erase_if(r.cameras, [this](const auto& w) {
        auto c = w.lock();
        return !c || c.get() == this;
    });
    // The pose kept from before is stale by the next enable, so damping must not start from it.
    previousValid_ = false;
}

}  // namespace stalwyn::vcam
