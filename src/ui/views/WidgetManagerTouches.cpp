// Touch queries per UI object.
#include <algorithm>
#include <array>

#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/widgets/object/GObject.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {
// Tells which current touches fall on a UI object, by copying the stage's touch ids into a fixed
// array and checking the target of each. GetTouchCount takes only touches whose target is the
// object's own display object, while GetTouchInfosInWidgetObject goes through
// IsTouchTargetInWidgetObject and so takes touches on its descendants too. Both look at no more
// than kMaxTouches ids.
constexpr int kMaxTouches = 5;
}

int WidgetManager::GetTouchCount(const ui::GObject* object, std::vector<int>* ids) {
    // Cleared before the early return, so a caller never reads ids from a previous call.
    if (ids) ids->clear();
    if (!object || !object->displayObject()) return 0;
    auto& stage = ui::Stage::inst();
    std::array<int, kMaxTouches> all;
    // Marks unused slots as -1, which the loop skips as negative ids.
    all.fill(-1);
    const int n = stage.GetAllTouch(all);
    int count = 0;
    for (int i = 0; i < n && i < kMaxTouches; ++i) {
        if (all[i] < 0) continue;
        if (stage.GetTouchTarget(all[i]) == object->displayObject().get()) {
            ++count;
            if (ids) ids->push_back(all[i]);
        }
    }
    return count;
}

bool WidgetManager::IsTouchTargetInWidgetObject(const ui::DisplayObject* target, const ui::GObject* object) {
    if (!target || !object || !object->displayObject()) return false;
    const ui::DisplayObject* own = object->displayObject().get();
    // Climbs from the target to the top of the display tree, so the object's own display object
    // counts as well.
    for (const ui::DisplayObject* d = target; d; d = d->parent())
        if (d == own) return true;
    return false;
}

int WidgetManager::GetTouchInfosInWidgetObject(const ui::GObject* object, std::vector<int>& ids, std::vector<Vector2>& positions) {
    ids.clear();
    positions.clear();
    if (!object || !object->displayObject()) return 0;
    auto& stage = ui::Stage::inst();
    if (stage.touchCount() == 0) return 0;
    std::array<int, kMaxTouches> all;
    all.fill(-1);
    stage.GetAllTouch(all);
    for (int id : all) {
        // Skips empty slots and repeated ids, so each touch is reported once.
        if (id < 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        const Vector2 local = object->GlobalToLocal(stage.GetTouchPosition(id));
        bool take = false;
        if (!object->displayObject())
            take = IsLocalPositionInWidgetObject(local.x, local.y, object);
        else if (const ui::DisplayObject* target = stage.GetTouchTarget(id))
            take = IsTouchTargetInWidgetObject(target, object);
        if (!take) continue;
        // Both lists grow together: positions[i] is the local position of ids[i].
        ids.push_back(id);
        positions.push_back(local);
    }
    return static_cast<int>(ids.size());
}

}  // namespace stalwyn
