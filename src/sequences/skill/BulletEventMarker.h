#pragma once
// A skill marker at which a projectile flies from an attach point of the caster to one of the
// target, after which a hit effect plays there. The game reads the authored fields from the
// exported skill configuration; in the skill editor the marker previews the flight through the
// hook table (the host starts the preview; with no hook set every preview step is skipped).
//
// Preview states: idle -> flying (an editor-update callback is registered and the flown seconds
// grow) -> hit (the callback is removed, the projectile's preview instance removed and the hit
// effect played). PlayBullet restarts the flight from the start position at any time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "sequences/skill/ParticleEditorSO.h"
#include "sequences/skill/ParticleParams.h"
#include "sequences/skill/SkillEditorAgent.h"

namespace stalwyn {

class BulletEventMarker : public engine::Object {
public:
    /// The notification option flags of the skill markers: they fire in edit mode too.
    static constexpr int kNotificationFlags = 1;
    /// The attach point group of the enemy side, as the hooks name it.
    static constexpr const char* kEnemyBoneGroup = "敌人挂点组";

    BulletEventMarker() : Object("BulletEventMarker") {}

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    int flags() const { return kNotificationFlags; }

    std::string ownBonePath;
    std::shared_ptr<engine::Node> ownBoneObj;
    Vector3 ownOffset{0.0f};
    std::string enemyBonePath;
    std::shared_ptr<engine::Node> enemyBoneObj;
    Vector3 enemyOffset{0.0f};
    SkillEditorAgent::TemplatePtr bulletTemplate;
    /// Units per second.
    float flySpeed = 1.0f;
    /// A positive value fixes the flight time in seconds.
    float flyTime = 0.0f;
    /// The flight time in seconds computed for the last PlayBullet.
    float flyFrameDuration = 0.0f;
    SkillEditorAgent::TemplatePtr hitEffectTemplate;
    float hitDuration = 1.0f;
    // Package locations of the templates and of the hit reaction clip, as authored (the game's
    // configuration reads them; the editor host loads the templates it previews).
    std::string bulletTemplateLocation;
    std::string hitEffectTemplateLocation;
    std::string hitAction;

    int64_t _parLocalID_bullet = 0;
    ParticleParams _parParams_bullet;
    std::shared_ptr<engine::Node> _parInstance_bullet;
    Vector3 _startPos{0.0f};
    Vector3 _endPos{0.0f};
    std::shared_ptr<ParticleEditorSO> _parHit;
    float _deltaTime = 0.0f;

    /// The attach node paths the editor offers; none when the hook is unset.
    std::optional<std::vector<std::string>> bonePaths() const;

    // Editor value-changed actions.
    void OnOwnPathChange();
    void OnEnemyPathChange();
    void OnPathRefrefChange();
    void OnBulletTemplateChange() {}
    void OnHitEffectTemplateChange() {}

    void startPlay() { PlayBullet(); }
    void PlayBullet();
    void PlayHitEffect();
    void PlaySound() {}
    /// The editor update of a flight (registered by PlayBullet); the editor's time is not used.
    void EditorUpdate(double time);
    /// The flight time: flyTime when positive, else the distance over flySpeed (0 without a
    /// positive speed).
    void ComputeFlightTime();

    /// The marker's fields for the skill configuration: none.
    std::string ExportLua() const { return {}; }

    /// When the marker asset is enabled: gives it a hit preview record when it has none.
    void OnEnable();

private:
    std::string id_;
};

}  // namespace stalwyn
