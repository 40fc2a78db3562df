#pragma once
// Effect instancing for the scripts and the effect pools: one synchronous copy of a template,
// placed at the origin with no parent; the copy's loader owns its load, and the copy carries one
// ParticleAutoDestruction so it ends itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/templates/EffectType.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"

namespace stalwyn {
class DodgePlayComponent;
class TemplateAssetHandler;
}  // namespace stalwyn

namespace stalwyn {

/// The character layer adds the character-effect members of this script class
/// (character/CharacterEffectFunctions.h).
class TemplateStaticFunctions {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// Takes the instanced effect once it exists.
    using GetParticleAsyncCallback = std::function<void(NodePtr)>;

    /// Null when the template is missing (the loader logs it).
    static std::shared_ptr<engine::Node> getParticle(const std::string& ab,
                                                     const std::string& name);
    static std::shared_ptr<engine::Node> getParticle(const std::string& assetPath);
    /// Through the effect loader, which registers the instance under its effect type.
    static NodePtr getParticle(const std::string& ab, const std::string& name,
                               EffectType effectType);
    static NodePtr getParticle(const std::string& ab, const std::string& name, int effectType) {
        return getParticle(ab, name, static_cast<EffectType>(effectType));
    }
    /// One copy, loaded in the background; `callback` (when set) gets it once made. A failed load
    /// never calls back. Gives the loader's request id.
    static int64_t getParticleAsync(const std::string& ab, const std::string& name,
                                    GetParticleAsyncCallback callback);
    /// The same by location; releasing the handler before completion cancels the instancing.
    static std::shared_ptr<TemplateAssetHandler> getParticleAsync(
        const std::string& assetPath, GetParticleAsyncCallback callback);
    /// The effect's auto-destruction calls `action` instead of destroying it. A null effect, or
    /// one without the component, is an error.
    static void setParticleEndAction(const NodePtr& effect, std::function<void()> action);
    /// Every particle system on the node and its active descendants; a null node is an error.
    static void PlayAllParticle(const NodePtr& obj);
    static void StopAllParticle(const NodePtr& obj);
    /// The node's box collider; without one, an engine-console error and null. Null nodes give
    /// null quietly.
    static std::shared_ptr<physics::BoxCollider> GetBoxCollider(const NodePtr& go);
    /// Adds one more box collider of edge 2 x `size`.
    static void SetBoxCollider(const NodePtr& go, float size);
    /// A node without a box collider is an error.
    static void SetTrigger(const NodePtr& go, bool isEnabled);
    static std::shared_ptr<DodgePlayComponent> AddDodgePlayComponent(const NodePtr& go);

    /// Mirroring is not supported by the effects; kept so callers need not know.
    static void SetMirrorParticle(const std::shared_ptr<engine::Node>& par, bool isMirror = true);
};

}  // namespace stalwyn
