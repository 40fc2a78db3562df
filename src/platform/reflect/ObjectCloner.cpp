/*
 * Copies single reflected objects and whole node trees. Clone finds the source's TypeInfo, makes
 * an instance with its factory and passes the settable fields through get and set, from that class
 * up through its bases. CloneTree copies nodes with CopyNode and their components with Clone,
 * while CopyBelow walks the tree with an explicit stack. The root is kept inactive during the
 * build and gets its own flag back last.
 */
#include "platform/reflect/ObjectCloner.h"

#include "platform/reflect/TypeRegistry.h"

#include <vector>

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
            // A static value belongs to the class rather than the object, and a copy needs both a
            // getter and a setter.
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

void CopyComponents(const engine::Node& source, engine::Node& copy) {
    for (const auto& component : source.components()) {
        if (!component->IsAlive()) continue;
        auto cloned = std::dynamic_pointer_cast<engine::Component>(ObjectCloner::Clone(*component));
        if (!cloned) throw ReflectError("cannot clone '" + component->name() + "': not a component");
        copy.AddComponent(cloned);
    }
}

// Each node's components, then its children one subtree after the other, in the order a
// recursive copy makes them, with a list of its own instead of recursion.
void CopyBelow(const engine::Node& source, const std::shared_ptr<engine::Node>& copy) {
    struct Pending {
        const engine::Node* source;
        std::shared_ptr<engine::Node> copy;
        // Index of the next child to copy. With two children it goes 0, 1, 2, and at 2 the entry
        // is popped.
        size_t next = 0;
    };
    CopyComponents(source, *copy);
    std::vector<Pending> pending{{&source, copy}};
    while (!pending.empty()) {
        Pending& top = pending.back();
        const auto& children = top.source->children();
        if (top.next == children.size()) {
            pending.pop_back();
            continue;
        }
        // The index moves on before the liveness check, so a dead child is passed over once, with
        // its whole subtree.
        const engine::Node& child = *children[top.next++];
        if (!child.IsAlive()) continue;
        auto childCopy = CopyNode(child);
        // Attached before its components are added, so they arrive beneath the root that CloneTree
        // holds inactive, even when the child's own flag is active.
        childCopy->SetParent(top.copy, false);
        CopyComponents(child, *childCopy);
        // The push may reallocate the stack and leave `top` dangling, so nothing may use `top`
        // after it.
        pending.push_back({&child, std::move(childCopy)});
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
