#include "platform/reflect/ContentLoader.h"

#include <unordered_map>
#include <variant>

#include "platform/engine/Component.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentJson.h"

namespace stalwyn::reflect {

namespace {

struct Built {
    std::shared_ptr<engine::Node> node;
    std::vector<std::shared_ptr<engine::Component>> components;
};

class TreeBuilder {
public:
    explicit TreeBuilder(const NodeTreePlan& plan) : plan_(plan) {}

    ContentLoader::NodeList Run(const std::shared_ptr<engine::Node>& parent) {
        ContentLoader::NodeList roots;
        try {
            for (const auto& root : plan_.roots()) {
                where_ = &root;
                auto node = engine::Node::Create(root.name, parent);
                // Inactive until the whole tree is built: nothing wakes on a half-set tree.
                node->SetActive(false);
                roots.push_back(node);
                Create(root, node);
            }
            std::vector<std::shared_ptr<engine::Object>> targets;
            targets.reserve(plan_.refs().size());
            for (const auto& ref : plan_.refs()) {
                const Built& built = built_.at(ref.node);
                if (ref.component < 0)
                    targets.push_back(built.node);
                else
                    targets.push_back(built.components.at(static_cast<size_t>(ref.component)));
            }
            for (const auto& root : plan_.roots()) SetFields(root, targets, true);
        } catch (const std::exception& e) {
            // Nothing woke yet (the roots are inactive), so this runs no destroy callbacks.
            for (auto& root : roots) engine::Object::DestroyImmediate(root);
            throw ContentError(plan_.file(), Place(), e.what());
        }
        for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(plan_.roots()[i].active);
        return roots;
    }

private:
    void Create(const PlannedNode& planned, const std::shared_ptr<engine::Node>& node) {
        Built& built = built_[&planned];
        built.node = node;
        for (const auto& c : planned.components) {
            where_ = &c;
            auto component = std::dynamic_pointer_cast<engine::Component>(c.type->factory());
            if (!component)
                throw std::runtime_error("the factory of '" + c.type->name + "' made no component");
            node->AddComponent(component);
            built.components.push_back(std::move(component));
        }
        for (const auto& child : planned.children) {
            where_ = &child;
            Create(child, engine::Node::Create(child.name, node));
        }
    }

    void SetFields(const PlannedNode& planned,
                   const std::vector<std::shared_ptr<engine::Object>>& targets, bool isRoot) {
        const Built& built = built_.at(&planned);
        for (const auto& p : planned.properties) Set(p, built.node.get(), targets);
        // Roots are activated last, in Run; below an inactive root this wakes nothing.
        if (!isRoot) built.node->SetActive(planned.active);
        for (size_t i = 0; i < planned.components.size(); ++i)
            for (const auto& f : planned.components[i].fields)
                Set(f, built.components[i].get(), targets);
        for (const auto& child : planned.children) SetFields(child, targets, false);
    }

    void Set(const PlannedField& f, engine::Object* object,
             const std::vector<std::shared_ptr<engine::Object>>& targets) {
        where_ = &f;
        f.field->set(object, f.value.Build(targets));
    }

    const NodeTreePlan& plan_;
    // Where the builder is, spelled out only for an error.
    std::string Place() const {
        return std::visit(
            [](const auto* at) { return at != nullptr ? at->place() : std::string(); }, where_);
    }

    std::unordered_map<const PlannedNode*, Built> built_;
    std::variant<const PlannedNode*, const PlannedComponent*, const PlannedField*> where_ =
        static_cast<const PlannedNode*>(nullptr);
};

}  // namespace

ContentLoader::NodeList ContentLoader::Instantiate(const NodeTreePlan& plan,
                                                   const std::shared_ptr<engine::Node>& parent) {
    // A destroyed parent would silently turn the roots into scene roots.
    if (parent != nullptr && !parent->IsAlive())
        throw ContentError(plan.file(), "", "the parent node is destroyed");
    return TreeBuilder(plan).Run(parent);
}

ContentLoader::NodeList ContentLoader::InstantiateText(
    std::string_view text, const std::string& file, const std::shared_ptr<engine::Node>& parent) {
    return Instantiate(NodeTreePlan::Parse(text, file), parent);
}

ContentLoader::NodeList ContentLoader::InstantiateFile(
    const std::filesystem::path& file, const std::shared_ptr<engine::Node>& parent) {
    return Instantiate(NodeTreePlan::FromJson(ContentJson::Read(file), file.generic_string()),
                       parent);
}

}  // namespace stalwyn::reflect
