/*
 * Gives scripts an object that forwards to its owner's relation methods. It is made on first
 * request and then kept by the owner; its own pointer back is weak, as a strong one would keep
 * both alive forever.
 */
#include "platform/ui/widgets/object/Relations.h"

namespace stalwyn::ui {

std::shared_ptr<Relations> GObject::relations() {
    if (!relationsObject_)
        relationsObject_ = std::make_shared<Relations>(std::static_pointer_cast<GObject>(shared_from_this()));
    return relationsObject_;
}

void Relations::Add(const std::shared_ptr<GObject>& target, RelationType type) {
    if (auto o = owner_.lock()) o->AddRelation(target, type);
}

void Relations::Remove(const GObject* target, RelationType type) {
    if (auto o = owner_.lock()) o->RemoveRelation(target, type);
}

void Relations::ClearAll() {
    if (auto o = owner_.lock()) o->ClearRelations();
}

}  // namespace stalwyn::ui
