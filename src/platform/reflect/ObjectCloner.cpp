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

namespace {

std::shared_ptr<engine::Node> CopyNode(const engine::Node& source) {
    auto copy = engine::Node::Create(source.name());
    copy->setTag(source.tag());
    copy->setLayer(source.layer());
    copy->setLocalPosition(source.localPosition());
    copy->setLocalRotation(source.localRotation());
    copy->setLocalScale(source.localScale());
    copy->SetActive(source.activeSelf());
    return copy;
}

void CopyBelow(const engine::Node& source, const std::shared_ptr<engine::Node>& copy) {
    for (const auto& component : source.components()) {
        if (!component->IsAlive()) continue;
        auto cloned = std::dynamic_pointer_cast<engine::Component>(ObjectCloner::Clone(*component));
        if (!cloned) throw ReflectError("cannot clone '" + component->name() + "': not a component");
        copy->AddComponent(cloned);
    }
    for (const auto& child : source.children()) {
        if (!child->IsAlive()) continue;
        auto childCopy = CopyNode(*child);
        childCopy->SetParent(copy, false);
        CopyBelow(*child, childCopy);
    }
}

}  // namespace

std::shared_ptr<engine::Node> ObjectCloner::CloneTree(const engine::Node& source) {
    // Built inactive so no component of the copy wakes before its siblings are there.
    auto copy = CopyNode(source);
    copy->SetActive(false);
    try {
        CopyBelow(source, copy);
    } catch (...) {
        engine::Object::DestroyImmediate(copy);
        throw;
    }
    copy->SetActive(source.activeSelf());
    return copy;
}

}  // namespace stalwyn::reflect
