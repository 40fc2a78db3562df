#include "sequences/skill/BulletEventMarker.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn {

std::optional<std::vector<std::string>> BulletEventMarker::bonePaths() const {
    if (!SkillEditorAgent::GetPathNodeHandle) return std::nullopt;
    return SkillEditorAgent::GetPathNodeHandle();
}

void BulletEventMarker::OnOwnPathChange() {
    if (!ownBonePath.empty()) ownBoneObj = SkillEditorAgent::ParentNode(ownBonePath, "");
    if (engine::IsAlive(ownBoneObj)) _startPos = ownBoneObj->position() + ownOffset;
}

void BulletEventMarker::OnEnemyPathChange() {
    if (!enemyBonePath.empty()) enemyBoneObj = SkillEditorAgent::ParentNode(enemyBonePath, kEnemyBoneGroup);
    if (engine::IsAlive(enemyBoneObj)) _endPos = enemyBoneObj->position() + enemyOffset;
}

void BulletEventMarker::OnPathRefrefChange() {
    OnOwnPathChange();
    OnEnemyPathChange();
    ComputeFlightTime();
}

void BulletEventMarker::ComputeFlightTime() {
    // Without a speed there is no flight to wait for: the bullet arrives at once rather than never.
    if (flyTime > 0.0f) flyFrameDuration = flyTime;
    else flyFrameDuration = flySpeed > 0.0f ? glm::distance(_startPos, _endPos) / flySpeed : 0.0f;
}

void BulletEventMarker::PlayBullet() {
    if (!bulletTemplate || !engine::IsAlive(ownBoneObj)) return;
    if (_parLocalID_bullet != 0) _parInstance_bullet = SkillEditorAgent::ParticleByID(_parLocalID_bullet, bulletTemplate);
    ComputeFlightTime();
    SkillEditorAgent::ApplyParticleParams(_parInstance_bullet, nullptr, _parParams_bullet);
    SkillEditorAgent::PlayHitEffect(_parLocalID_bullet, flyFrameDuration);
    _deltaTime = 0.0f;
    // Registered once, however often the flight is restarted.
    SkillEditorAgent::RemoveUpdate(this);
    SkillEditorAgent::AddUpdate(this, [weak = weak_from_this()](double time) {
        if (auto self = std::static_pointer_cast<BulletEventMarker>(weak.lock()); self && self->IsAlive())
            self->EditorUpdate(time);
    });
}

void BulletEventMarker::EditorUpdate(double) {
    if (!engine::IsAlive(_parInstance_bullet)) return;
    // A zero flight time gives an infinite or undefined ratio; clamping takes it to the end.
    float k = _deltaTime / flyFrameDuration;
    k = std::isnan(k) ? 1.0f : std::clamp(k, 0.0f, 1.0f);
    const Vector3 position = _startPos + (_endPos - _startPos) * k;
    _parInstance_bullet->setPosition(position);
    if (glm::distance(position, _endPos) < 0.01f || _deltaTime >= flyFrameDuration) {
        SkillEditorAgent::RemoveUpdate(this);
        if (_parLocalID_bullet != 0) SkillEditorAgent::RemoveParticleByID(_parLocalID_bullet);
        _parLocalID_bullet = 0;
        PlayHitEffect();
    }
    _deltaTime += engine::Time::deltaTime();
}

void BulletEventMarker::PlayHitEffect() {
    if (!hitEffectTemplate || !engine::IsAlive(enemyBoneObj) || !_parHit) return;
    _parHit->GetInstance(hitEffectTemplate);
    if (auto squad = SkillEditorAgent::EnemyControl(); engine::IsAlive(squad) && squad->node())
        _parHit->parParams.unit = squad->node()->shared();
    _parHit->Play(enemyBoneObj, hitDuration);
    SkillEditorAgent::Delay([hit = std::weak_ptr<ParticleEditorSO>(_parHit), end = _endPos] {
        if (auto record = hit.lock(); record && engine::IsAlive(record->inst)) record->inst->setPosition(end);
    });
}

void BulletEventMarker::OnEnable() {
    if (!_parHit) _parHit = std::make_shared<ParticleEditorSO>();
}

}  // namespace stalwyn
