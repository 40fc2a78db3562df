#pragma once
// A group: siblings that name it as their group move, show and hide with it; its bounds are the
// union of its members' rectangles. Optional horizontal or vertical layout of the members.
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

class GGroup : public GObject {
public:
    enum class Layout : uint8_t { None = 0, Horizontal = 1, Vertical = 2 };

    GGroup() { asGroup_ = this; }

    Layout layout = Layout::None;
    int lineGap = 0;
    int columnGap = 0;
    bool excludeInvisibles = false;

    /// The siblings in this group, in child order.
    std::vector<GObject::Ptr> members() const;
    void SetBoundsChangedFlag();
    /// Recomputes the bounds (and lays the members out) now.
    void EnsureBoundsCorrect();
    void MoveChildren(float dx, float dy);
    void ApplyVisibleToChildren();

    void Setup_BeforeAdd(const ObjectData& data) override;

private:
    bool updating_ = false;
};

}  // namespace stalwyn::ui
