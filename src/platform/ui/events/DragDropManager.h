#pragma once
// Dragging an icon with a touch: StartDrag puts an agent loader showing the icon on the UI root
// under the touch; it follows the touch and, where the touch ends, the first UI object up the
// tree that listens to onDrop receives it with the drag's data.
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/ui/events/EventContext.h"

namespace stalwyn::ui {

class GObject;
class GLoader;

class DragDropManager {
public:
    static DragDropManager& inst();

    /// Starts a drag of `icon` (a URL) for `touchId` (-1: the latest touch); one at a time.
    void StartDrag(const std::shared_ptr<GObject>& source, const std::string& icon, EventData sourceData,
                   int touchId = -1);
    void Cancel();
    bool dragging() const;
    std::shared_ptr<GLoader> dragAgent();
    std::shared_ptr<GObject> source() const { return source_.lock(); }

private:
    void Drop(Vector2 stagePoint);
    std::shared_ptr<GLoader> agent_;
    std::weak_ptr<GObject> source_;
    EventData data_;
    int touchId_ = -1;
};

}  // namespace stalwyn::ui
