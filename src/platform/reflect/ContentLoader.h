#pragma once
// Instantiates node tree files (scenes and, later, templates): the whole file is read and checked
// first (NodeTreePlan), then its nodes are created inactive, components attached and every field
// set, and only then are the roots activated, so Awake and OnEnable run once, on a complete tree,
// and never for a file that fails.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/reflect/NodeTreePlan.h"

namespace stalwyn::reflect {

class ContentLoader {
public:
    using NodeList = std::vector<std::shared_ptr<engine::Node>>;

    /// Loads the node tree file at `file`. Its roots become the last children of `parent`, or
    /// roots of the active scene when `parent` is null. Returns the roots in file order.
    /// Throws ContentError (naming the file and the place in it); nothing is created then.
    static NodeList InstantiateFile(const std::filesystem::path& file,
                                    const std::shared_ptr<engine::Node>& parent = nullptr);
    /// The same for a document in memory; `file` names it in errors.
    static NodeList InstantiateText(std::string_view text, const std::string& file,
                                    const std::shared_ptr<engine::Node>& parent = nullptr);
    /// Creates the nodes of a checked plan (may run several times: each run makes a new copy).
    static NodeList Instantiate(const NodeTreePlan& plan,
                                const std::shared_ptr<engine::Node>& parent = nullptr);
};

}  // namespace stalwyn::reflect
