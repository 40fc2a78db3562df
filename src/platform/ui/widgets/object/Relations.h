#pragma once
// The relations of one UI object as an object: what it follows when its targets resize.
#include <memory>

#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class Relations {
public:
    explicit Relations(std::weak_ptr<GObject> owner) : owner_(std::move(owner)) {}
    void Add(const std::shared_ptr<GObject>& target, RelationType type);
    void Remove(const GObject* target, RelationType type);
    void ClearAll();

private:
    std::weak_ptr<GObject> owner_;
};

}  // namespace stalwyn::ui
