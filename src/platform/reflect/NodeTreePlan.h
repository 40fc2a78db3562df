#pragma once
// A node tree file read and checked completely, but not yet instantiated: every node, component
// type, field value and reference is known to be good before the first node is created, so a bad
// file creates nothing. ContentLoader instantiates plans; docs/CONTENT.md describes the format.
//
// Files come from downloaded content: nodes nest at most kMaxDepth levels, and places in the file
// ("nodes[0].children[2].components[1].fields.speed") are kept as links to the node plus the rest,
// and spelled out only when asked for, so a plan takes memory linear in the size of its file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/Value.h"

namespace stalwyn::reflect {

/// A field value; where it holds references, they are filled in once the objects exist.
struct PlannedValue {
    Value value;                      // the whole value when it holds no references
    int ref = -1;                     // index into NodeTreePlan::refs() when it is one
    std::vector<PlannedValue> items;  // the elements of a list that holds references
    /// The fields of a record that holds references (`isRecord`), in file order.
    std::vector<std::pair<std::string, PlannedValue>> fields;
    bool isRecord = false;
    bool hasRefs = false;

    /// The value with each reference replaced by `targets[ref]`.
    Value Build(const std::vector<std::shared_ptr<engine::Object>>& targets) const;
};

struct PlannedNode;

/// A place in the file: a node, and the rest of the path from it (".components[1].fields.speed").
/// `node` null means the rest is the whole place.
struct PlannedPlace {
    const PlannedNode* node = nullptr;
    std::string rest;

    std::string ToString() const;
};

struct PlannedField {
    const FieldInfo* field = nullptr;
    PlannedValue value;
    PlannedPlace where;

    std::string place() const { return where.ToString(); }
};

struct PlannedComponent {
    const TypeInfo* type = nullptr;
    std::vector<PlannedField> fields;
    PlannedPlace where;

    std::string place() const { return where.ToString(); }
};

struct PlannedNode {
    std::string name;
    std::string id;  // "" when the node has none
    bool active = true;
    const PlannedNode* parent = nullptr;  // null for a root
    size_t index = 0;                     // among the parent's children, or among the roots
    std::vector<PlannedField> properties;  // tag, layer, transform: set through Node's fields
    std::vector<PlannedComponent> components;
    std::vector<PlannedNode> children;

    /// "nodes[0].children[2]".
    std::string place() const;
};

/// A reference from a field to a node of the file, or to a component on one.
struct PlannedRef {
    PlannedPlace where;
    const PlannedNode* node = nullptr;
    int component = -1;  // index into node->components, or -1 for the node itself

    std::string place() const { return where.ToString(); }
};

class NodeTreePlan {
public:
    /// Roots are level 1; a node deeper than this is a ContentError at its place.
    static constexpr size_t kMaxDepth = 128;

    /// Reads and checks `text`; `file` names it in errors. Throws ContentError.
    static NodeTreePlan Parse(std::string_view text, const std::string& file);
    /// Checks an already parsed document.
    static NodeTreePlan FromJson(const nlohmann::json& document, const std::string& file);

    NodeTreePlan(NodeTreePlan&&) = default;
    NodeTreePlan& operator=(NodeTreePlan&&) = default;
    // Refs point into the node vectors: a copy would point into the original.
    NodeTreePlan(const NodeTreePlan&) = delete;
    NodeTreePlan& operator=(const NodeTreePlan&) = delete;

    const std::string& file() const { return file_; }
    const std::vector<PlannedNode>& roots() const { return roots_; }
    const std::vector<PlannedRef>& refs() const { return refs_; }

private:
    NodeTreePlan() = default;
    friend class NodeTreeReader;

    std::string file_;
    std::vector<PlannedNode> roots_;
    std::vector<PlannedRef> refs_;
};

}  // namespace stalwyn::reflect
