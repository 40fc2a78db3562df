#pragma once
// Effect instancing for the scripts and the effect pools: one synchronous copy of a template,
// placed at the origin with no parent; the copy's loader owns its load, and the copy carries one
// ParticleAutoDestruction so it ends itself.
#include <memory>
#include <string>

#include "platform/engine/Node.h"

namespace stalwyn {

class TemplateStaticFunctions {
public:
    /// Null when the template is missing (the loader logs it).
    static std::shared_ptr<engine::Node> getParticle(const std::string& ab,
                                                     const std::string& name);
    static std::shared_ptr<engine::Node> getParticle(const std::string& assetPath);
    /// Mirroring is not supported by the effects; kept so callers need not know.
    static void SetMirrorParticle(const std::shared_ptr<engine::Node>& par, bool isMirror = true);
    /// Every character-effect controller on the node and its active descendants puts back its
    /// characters' materials and forgets them. A null node is an error.
    static void ClearParticleCharacterEffect(const std::shared_ptr<engine::Node>& par);
};

}  // namespace stalwyn
