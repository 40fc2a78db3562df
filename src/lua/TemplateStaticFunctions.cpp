#include "lua/TemplateStaticFunctions.h"

#include <stdexcept>

#include "assets/templates/TemplateLoader.h"
#include "character/CharacterEffectControl.h"
#include "character/ParticleAutoDestruction.h"

namespace stalwyn {

namespace {

/// Every effect instanced here ends itself: one auto-destruction component, added when the
/// template brings none.
std::shared_ptr<engine::Node> WithAutoDestruction(std::shared_ptr<engine::Node> effect) {
    if (effect && !effect->GetComponent<ParticleAutoDestruction>())
        effect->AddComponent<ParticleAutoDestruction>();
    return effect;
}

}  // namespace

std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& ab,
                                                                   const std::string& name) {
    return WithAutoDestruction(TemplateLoader::LoadAndInstantiateTemplate(ab, name, nullptr, false));
}

std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& assetPath) {
    return WithAutoDestruction(TemplateLoader::LoadAndInstantiateTemplate(assetPath, nullptr, false));
}

void TemplateStaticFunctions::SetMirrorParticle(const std::shared_ptr<engine::Node>&, bool) {}

void TemplateStaticFunctions::ClearParticleCharacterEffect(const std::shared_ptr<engine::Node>& par) {
    if (!engine::IsAlive(par))
        throw std::invalid_argument("ClearParticleCharacterEffect: node is null or destroyed");
    for (const auto& control : par->GetComponentsInChildren<CharacterEffectControl>(false))
        control->ClearAllCharacter();
}

}  // namespace stalwyn
