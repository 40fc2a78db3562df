#include "platform/reflect/ObjectCloner.h"

#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::reflect {

std::shared_ptr<engine::Object> ObjectCloner::Clone(const engine::Object& source) {
    const TypeRegistry& registry = TypeRegistry::Get();
    const TypeInfo* type = registry.TypeOf(source);
    if (type == nullptr || !type->factory)
        throw ReflectError("cannot clone '" + source.name() +
                           "': its class is not registered with a factory");
    std::shared_ptr<engine::Object> copy = type->factory();
    copy->setName(source.name());
    // The getters take a mutable pointer but only read.
    auto* from = const_cast<engine::Object*>(&source);
    for (const TypeInfo* t = type; t != nullptr;
         t = t->baseName.empty() ? nullptr : registry.Find(t->baseName)) {
        for (const FieldInfo& field : t->fields) {
            if (field.isStatic || field.readOnly || !field.get || !field.set) continue;
            field.set(copy.get(), field.get(from));
        }
    }
    return copy;
}

}  // namespace stalwyn::reflect
