/*
 * Creates instances from the stored plan while the asset is alive; InstantiateRoot goes through
 * Instantiate, so it shares that check and turns an empty list into null.
 */
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn::pkg {

reflect::ContentLoader::NodeList TemplateAsset::Instantiate(
    const std::shared_ptr<engine::Node>& parent) const {
    if (!IsAlive()) return {};
    return reflect::ContentLoader::Instantiate(plan_, parent);
}

std::shared_ptr<engine::Node> TemplateAsset::InstantiateRoot(
    const std::shared_ptr<engine::Node>& parent) const {
    auto roots = Instantiate(parent);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace stalwyn::pkg
