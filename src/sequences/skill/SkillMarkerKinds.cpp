/*
 * Turns the JSON fields of bullet and hit markers into marker objects, and registers the readers
 * that do so under the two kind names. A reader first refuses unknown keys, then copies the fields
 * with their defaults and limits, runs OnEnable() and returns the marker as an engine::Object.
 * Both readers share ReadParticleParams for the nested particle parameters. A bad field leaves by
 * exception, so the half-filled marker is released by its shared_ptr and never reaches the caller.
 */
#include "sequences/skill/SkillMarkerKinds.h"

#include <memory>
#include <string>

#include "platform/json/CheckedJson.h"
#include "platform/timeline/MarkerKinds.h"
#include "sequences/skill/BulletEventMarker.h"
#include "sequences/skill/HitEventMarker.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

namespace sj = skilljson;
using J = nlohmann::json;

// Bounds the action list of one hit marker. With up to 8192 bytes of content per action, that
// allows 64 * 8192 = 524288 bytes of code text.
constexpr size_t kMaxActions = 64;

// Fills params in place. Without the key nothing is touched; with it, absent vectors keep what
// params already held, while absent flags become false and an absent mirrorView becomes 0.
void ReadParticleParams(const J& fields, const char* key, std::string_view path, ParticleParams& params) {
    const J* value = json::Find(fields, key, path);
    if (!value) return;
    const std::string at = json::Key(path, key);
    sj::OnlyKeys(*value, at, {"offset", "rotOffset", "scale", "useEnemyPos", "fixedPosition", "fixedRotation",
                              "isfullyFollow", "isIgnorePointRot", "isFollowCamera", "mirrorView"});
    params.offset = sj::Vec3(*value, "offset", params.offset, at);
    params.rotOffset = sj::Vec3(*value, "rotOffset", params.rotOffset, at);
    params.scale = sj::Vec3(*value, "scale", params.scale, at);
    params.useEnemyPos = sj::Bool(*value, "useEnemyPos", false, at);
    params.fixedPosition = sj::Bool(*value, "fixedPosition", false, at);
    params.fixedRotation = sj::Bool(*value, "fixedRotation", false, at);
    params.isfullyFollow = sj::Bool(*value, "isfullyFollow", false, at);
    params.isIgnorePointRot = sj::Bool(*value, "isIgnorePointRot", false, at);
    params.isFollowCamera = sj::Bool(*value, "isFollowCamera", false, at);
    // The range is checked before the cast because static_cast would accept other integers too.
    // The upper bound has to grow with MirrorViewEnum if a value is to be readable from files.
    params.mirrorView = static_cast<MirrorViewEnum>(sj::Int(*value, "mirrorView", 0, at, 0, 2));
}

std::shared_ptr<engine::Object> ReadBullet(const J& fields, const std::string& signal, std::string_view path) {
    sj::OnlyKeys(fields, path, {"ownBonePath", "ownOffset", "enemyBonePath", "enemyOffset", "bulletTemplate",
                                "bulletParams", "flySpeed", "flyTime", "hitEffectTemplate", "hitEffectParams",
                                "hitDuration", "hitAction"});
    auto marker = std::make_shared<BulletEventMarker>();
    marker->setId(signal);
    marker->ownBonePath = sj::Text(fields, "ownBonePath", path);
    marker->ownOffset = sj::Vec3(fields, "ownOffset", Vector3(0.0f), path);
    marker->enemyBonePath = sj::Text(fields, "enemyBonePath", path);
    marker->enemyOffset = sj::Vec3(fields, "enemyOffset", Vector3(0.0f), path);
    marker->bulletTemplateLocation = sj::Text(fields, "bulletTemplate", path);
    ReadParticleParams(fields, "bulletParams", path, marker->_parParams_bullet);
    // A speed of 0 would make the flight endless.
    marker->flySpeed = sj::Number(fields, "flySpeed", 1.0f, path, 0.001, sj::kMaxNumber);
    // Zero is accepted here, unlike for flySpeed; the durations in both readers share the upper
    // limit of 3600.
    marker->flyTime = sj::Number(fields, "flyTime", 0.0f, path, 0.0, 3600.0);
    marker->hitEffectTemplateLocation = sj::Text(fields, "hitEffectTemplate", path);
    marker->hitDuration = sj::Number(fields, "hitDuration", 1.0f, path, 0.0, 3600.0);
    marker->hitAction = sj::Text(fields, "hitAction", path);
    marker->OnEnable();
    // These parameters are written through the pointer _parHit, unlike the bullet's, so it must be
    // set by now. Don't move this read ahead of OnEnable() without checking what sets the pointer.
    ReadParticleParams(fields, "hitEffectParams", path, marker->_parHit->parParams);
    return marker;
}

// The whole object is read before OnEnable() runs, so a new field belongs above that call if
// OnEnable() is to see it.
std::shared_ptr<engine::Object> ReadHit(const J& fields, const std::string& signal, std::string_view path) {
    sj::OnlyKeys(fields, path, {"pauseTime", "particleParams", "parentPath", "template", "Duration", "isNoToLayer",
                                "EventAudioClip", "otherActions", "flashingTemplate", "flashingTime"});
    auto marker = std::make_shared<HitEventMarker>();
    marker->setId(signal);
    marker->pauseTime = sj::Number(fields, "pauseTime", 0.5f, path, 0.0, 3600.0);
    ReadParticleParams(fields, "particleParams", path, marker->particleParams);
    marker->parentPath = sj::Text(fields, "parentPath", path);
    marker->templateLocation = sj::Text(fields, "template", path);
    marker->Duration = sj::Number(fields, "Duration", 1.0f, path, 0.0, 3600.0);
    marker->isNoToLayer = sj::Bool(fields, "isNoToLayer", false, path);
    marker->EventAudioClip = sj::Text(fields, "EventAudioClip", path);
    // Without the key the marker keeps the list it was constructed with. Entries are appended in
    // file order.
    if (const J* list = sj::List(fields, "otherActions", kMaxActions, path)) {
        for (size_t i = 0; i < list->size(); ++i) {
            // The index goes into the path, so an error points at the one faulty entry of the
            // list.
            const std::string at = json::Index(json::Key(path, "otherActions"), i);
            const J& entry = (*list)[i];
            sj::OnlyKeys(entry, at, {"kind", "describe", "content", "duration"});
            LuaSkillAction action;
            action.kind = sj::Text(entry, "kind", at);
            action.describe = sj::Text(entry, "describe", at);
            // Only the content gets the larger code limit; kind and describe stay within the
            // default 256 bytes.
            action.content = sj::Text(entry, "content", at, sj::kMaxCode);
            action.duration = sj::Number(entry, "duration", 0.0f, at, 0.0, 3600.0);
            marker->otherActions.push_back(std::move(action));
        }
    }
    marker->flashingTemplateLocation = sj::Text(fields, "flashingTemplate", path);
    marker->flashingTime = sj::Number(fields, "flashingTime", 1.0f, path, 0.0, 3600.0);
    marker->OnEnable();
    return marker;
}

}  // namespace

void RegisterSkillMarkerKinds() {
    engine::MarkerKinds::Register({.name = "BulletEventMarker", .readMarker = &ReadBullet});
    engine::MarkerKinds::Register({.name = "HitEventMarker", .readMarker = &ReadHit});
}

// Removal goes by name alone, so these strings must stay equal to the ones given at registration.
void UnregisterSkillMarkerKinds() {
    engine::MarkerKinds::Unregister("BulletEventMarker");
    engine::MarkerKinds::Unregister("HitEventMarker");
}

}  // namespace stalwyn
