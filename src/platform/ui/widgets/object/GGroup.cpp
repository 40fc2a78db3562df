#include "platform/ui/widgets/object/GGroup.h"

#include <algorithm>
#include <limits>

#include "platform/ui/widgets/object/GComponent.h"

namespace stalwyn::ui {

std::vector<GObject::Ptr> GGroup::members() const {
    std::vector<GObject::Ptr> out;
    if (!parent()) return out;
    for (const auto& c : parent()->children())
        if (c->group() == this) out.push_back(c);
    return out;
}

void GGroup::SetBoundsChangedFlag() {
    if (!updating_) EnsureBoundsCorrect();
}

void GGroup::EnsureBoundsCorrect() {
    if (updating_ || !parent()) return;
    updating_ = true;
    auto list = members();
    if (excludeInvisibles) std::erase_if(list, [](const GObject::Ptr& m) { return !m->visible(); });
    if (layout != Layout::None) {
        float cursor = layout == Layout::Horizontal ? x() : y();
        for (auto& m : list) {
            if (layout == Layout::Horizontal) {
                m->SetXY(cursor, m->y());
                cursor += m->width() + static_cast<float>(columnGap);
            } else {
                m->SetXY(m->x(), cursor);
                cursor += m->height() + static_cast<float>(lineGap);
            }
        }
    }
    if (!list.empty()) {
        float l = std::numeric_limits<float>::max(), t = l, r = -l, b = -l;
        for (auto& m : list) {
            l = std::min(l, m->x());
            t = std::min(t, m->y());
            r = std::max(r, m->x() + m->width());
            b = std::max(b, m->y() + m->height());
        }
        // Moving the group itself would move its members again: set the fields directly.
        GObject::SetXY(l, t);
        SetSize(r - l, b - t);
    } else {
        SetSize(0, 0);
    }
    updating_ = false;
}

void GGroup::MoveChildren(float dx, float dy) {
    if (updating_) return;
    updating_ = true;
    for (auto& m : members()) m->SetXY(m->x() + dx, m->y() + dy);
    updating_ = false;
}

void GGroup::ApplyVisibleToChildren() {
    for (auto& m : members()) m->ApplyVisible();
}

void GGroup::Setup_BeforeAdd(const ObjectData& d) {
    GObject::Setup_BeforeAdd(d);
    layout = d.layout <= 2 ? static_cast<Layout>(d.layout) : Layout::None;
    lineGap = d.lineGap;
    columnGap = d.columnGap;
    excludeInvisibles = d.excludeInvisibles;
    if (displayObject()) displayObject()->setTouchable(false);
}

}  // namespace stalwyn::ui
