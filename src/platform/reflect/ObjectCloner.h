#pragma once
// Copies of reflected objects: a new instance of the object's registered class with every
// settable field of the class and its bases taken over. Data assets are cloned this way, since
// the engine's objects are not copyable and their classes are known only to the registry; live
// node trees are instantiated from a template node the same way.
#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

namespace stalwyn::reflect {

class ObjectCloner {
public:
    /// The copy carries the source's name. Object and list fields are copied as references (a
    /// shallow copy). Throws ReflectError when the class is not registered or cannot be created.
    static std::shared_ptr<engine::Object> Clone(const engine::Object& source);

    /// A copy of the node and everything below it, parentless: names, tags, layers, active flags,
    /// local placements and every component (cloned as above, with its enabled flag). The copy's
    /// components are enabled only once the whole tree is built. A component whose class is not
    /// registered throws ReflectError, and nothing of the copy is left behind.
    static std::shared_ptr<engine::Node> CloneTree(const engine::Node& source);
};

}  // namespace stalwyn::reflect
