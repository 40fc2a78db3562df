#include "lua/TemplateStaticFunctions.h"

#include "assets/templates/TemplateLoader.h"

namespace stalwyn {

std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& ab,
                                                                   const std::string& name) {
    return TemplateLoader::LoadAndInstantiateTemplate(ab, name, nullptr, false);
}

std::shared_ptr<engine::Node> TemplateStaticFunctions::getParticle(const std::string& assetPath) {
    return TemplateLoader::LoadAndInstantiateTemplate(assetPath, nullptr, false);
}

void TemplateStaticFunctions::SetMirrorParticle(const std::shared_ptr<engine::Node>&, bool) {}

}  // namespace stalwyn
