#pragma once
// A skill marker at which a hit effect plays at an attach point, optionally with a short flash
// sequence and scripted actions. The game reads the authored fields (pause time, layer flag,
// sound, actions) from the exported skill configuration; in the skill editor the marker previews
// its effect through the hook table. Its preview instance lives in the host's registry under
// localFieldID until the template changes or the marker is destroyed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "sequences/skill/LuaSkillAction.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/SkillEditorAgent.h"

namespace stalwyn {

class HitEventMarker : public engine::Object {
public:
    static constexpr int kNotificationFlags = 1;

    HitEventMarker() : Object("HitEventMarker") {}

    float pauseTime = 0.5f;
    ParticleParams particleParams;
    std::string parentPath;
    std::shared_ptr<engine::Node> parentObj;
    SkillEditorAgent::TemplatePtr templateObj;
    std::shared_ptr<engine::Node> templateInstance;
    int64_t localFieldID = 0;
    float Duration = 1.0f;
    bool isNoToLayer = false;
    /// Package location of the sound, as authored.
    std::string EventAudioClip;
    std::vector<LuaSkillAction> otherActions;
    SkillEditorAgent::TemplatePtr flashingTemplate;
    float flashingTime = 1.0f;
    // Package locations of the templates, as authored.
    std::string templateLocation;
    std::string flashingTemplateLocation;

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    int flags() const { return kNotificationFlags; }
    /// The attach node paths the editor offers; none when the hook is unset.
    std::optional<std::vector<std::string>> paths() const;

    void PlayHitEffect();
    /// Plays an instance of the flash template (its sequence, when it has one) and destroys the
    /// instance flashingTime real seconds later, if it still exists.
    void PlayFlashing();
    void OnTemplateObjChange();
    void OnParentObjPathChange();
    void PlaySound() {}

    /// When the marker asset is enabled: in edit mode, takes the asset's id as the preview id and
    /// holds one subscription to the placement's value-changed notification.
    void OnEnable();
    /// When disabled: drops that subscription (in both modes).
    void OnDisable();

private:
    void OnInit() { localFieldID = GetInstanceID(); }
    void ApplayParams();
    void ResolveParent();
    void OnObjectDestroyed() override;

    std::string id_;
};

}  // namespace stalwyn
