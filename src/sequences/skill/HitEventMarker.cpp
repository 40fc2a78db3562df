/*
 * Previews a marker's hit effect through SkillEditorAgent and plays its flash template. Outside
 * play mode, OnEnable sets localFieldID and subscribes ApplayParams to changes of the placement; a
 * new parent path or template leads there too. ApplayParams refreshes parentObj and
 * templateInstance, which PlayHitEffect later uses as they stand. The flash shares none of this
 * state: its instance carries a component that ends it.
 */
#include "sequences/skill/HitEventMarker.h"

#include "platform/device/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/timeline/PlayableDirector.h"
#include "sequences/skill/BulletEventMarker.h"

namespace stalwyn {

namespace {

// Ends a flash instance after its time; it goes with the instance when that is destroyed first.
class FlashLifetime : public engine::Component {
public:
    FlashLifetime() : Component("FlashLifetime") {}
    float seconds = 0.0f;

protected:
    void Start() override { StartCoroutine(EndAfter(std::static_pointer_cast<FlashLifetime>(shared_from_this()), seconds)); }

private:
    // Holds only a weak reference across the wait, so the pending routine doesn't keep the
    // component alive; the lock afterwards tells whether there is still something to destroy.
    static engine::Routine EndAfter(std::weak_ptr<FlashLifetime> self, float seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        auto lifetime = self.lock();
        if (!engine::IsAlive(lifetime) || lifetime->node() == nullptr) co_return;
        engine::Object::DestroyImmediate(lifetime->node()->shared());
    }
};

}  // namespace

std::optional<std::vector<std::string>> HitEventMarker::paths() const {
    if (!SkillEditorAgent::GetPathNodeHandle) return std::nullopt;
    return SkillEditorAgent::GetPathNodeHandle();
}

void HitEventMarker::ResolveParent() {
    if (parentPath.empty()) return;
    parentObj = SkillEditorAgent::ParentNode(parentPath,
                                             particleParams.useEnemyPos ? BulletEventMarker::kEnemyBoneGroup : "");
}

void HitEventMarker::ApplayParams() {
    if (!parentPath.empty()) {
        ResolveParent();
        // Needs a nonzero localFieldID, which OnEnable assigns; with 0 the previous
        // templateInstance stays.
        if (templateObj && localFieldID != 0) templateInstance = SkillEditorAgent::ParticleByID(localFieldID, templateObj);
    }
    if (engine::IsAlive(parentObj) && engine::IsAlive(templateInstance))
        SkillEditorAgent::ApplyParticleParams(templateInstance, parentObj, particleParams);
}

void HitEventMarker::OnParentObjPathChange() {
    ResolveParent();
    ApplayParams();
}

void HitEventMarker::OnTemplateObjChange() {
    // The old particle goes first, so that ApplayParams asks for one made from the new template.
    SkillEditorAgent::RemoveParticleByID(localFieldID);
    ApplayParams();
}

void HitEventMarker::PlayHitEffect() {
    if (parentPath.empty() || !templateObj) return;
    SkillEditorAgent::ApplyParticleParams(templateInstance, parentObj, particleParams);
    SkillEditorAgent::PlayHitEffect(localFieldID, Duration);
}

void HitEventMarker::PlayFlashing() {
    if (!flashingTemplate) return;
    auto instance = flashingTemplate->InstantiateRoot(nullptr);
    if (!instance) return;
    if (auto director = instance->GetComponent<engine::PlayableDirector>()) director->Play();
    // Start reads seconds, so the value must be set before Start runs.
    instance->AddComponent<FlashLifetime>()->seconds = flashingTime;
}

void HitEventMarker::OnEnable() {
    if (engine::Application::isPlaying()) return;
    OnInit();
    // Removing first keeps a repeated enable from running ApplayParams twice per change.
    particleParams.OnChange.Remove(this);
    particleParams.OnChange.Add(this, [this] { ApplayParams(); });
}

void HitEventMarker::OnDisable() { particleParams.OnChange.Remove(this); }

void HitEventMarker::OnObjectDestroyed() {
    particleParams.OnChange.Remove(this);
    SkillEditorAgent::RemoveParticleByID(localFieldID);
    Object::OnObjectDestroyed();
}

}  // namespace stalwyn
