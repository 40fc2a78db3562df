#pragma once
// A loaded template: a node tree file, read and checked once, from which any number of instances
// are created. Instances never share state with each other or with the template.
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/NodeTreePlan.h"

namespace stalwyn::pkg {

class TemplateAsset final : public engine::Object {
public:
    TemplateAsset(std::string name, reflect::NodeTreePlan plan)
        : Object(std::move(name)), plan_(std::move(plan)) {}

    /// A new instance: the roots become the last children of `parent`, or roots of the active
    /// scene. Returns them in file order (empty once the template was unloaded).
    reflect::ContentLoader::NodeList Instantiate(
        const std::shared_ptr<engine::Node>& parent = nullptr) const;
    /// The first root of a new instance, or nullptr when the file has none or the template was
    /// unloaded; further roots are created too.
    std::shared_ptr<engine::Node> InstantiateRoot(
        const std::shared_ptr<engine::Node>& parent = nullptr) const;

    const reflect::NodeTreePlan& plan() const { return plan_; }

private:
    reflect::NodeTreePlan plan_;
};

}  // namespace stalwyn::pkg
