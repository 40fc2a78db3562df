#pragma once
// Copies of reflected objects: a new instance of the object's registered class with every
// settable field of the class and its bases taken over. Data assets are cloned this way, since
// the engine's objects are not copyable and their classes are known only to the registry.
#include <memory>

#include "platform/engine/Object.h"

namespace stalwyn::reflect {

class ObjectCloner {
public:
    /// The copy carries the source's name. Object and list fields are copied as references (a
    /// shallow copy). Throws ReflectError when the class is not registered or cannot be created.
    static std::shared_ptr<engine::Object> Clone(const engine::Object& source);
};

}  // namespace stalwyn::reflect
