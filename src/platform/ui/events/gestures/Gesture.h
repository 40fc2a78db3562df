#pragma once
// Base of the gestures on a UI object: they listen to the host's touches and raise onBegin,
// onMove, onEnd and onAction on themselves. How many touches count as "on the host" comes from a
// hook the layer above may replace; by default the stage touches whose target is the host's
// display object or below it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/ui/events/EventListener.h"

namespace stalwyn::ui {

class GObject;

class Gesture : public EventDispatcher {
public:
    /// (host) -> number of touches on it.
    static inline std::function<int(GObject& host)> touchCountOnHost;
    /// (host) -> ids of the touches on it, in touch order (the ones the count counts).
    static inline std::function<std::vector<int>(GObject& host)> touchIdsOnHost;
    /// The default count.
    static int DefaultTouchCount(GObject& host);
    /// The hook's ids, or TouchIdsOn.
    static std::vector<int> TouchIds(GObject& host);
    static int TouchCount(GObject& host);
    /// Ids of the stage touches on the host, in touch order.
    static std::vector<int> TouchIdsOn(GObject& host);

    std::shared_ptr<GObject> host() const { return host_.lock(); }
    bool enabled = true;

    std::shared_ptr<EventListener> onBegin();
    std::shared_ptr<EventListener> onMove();
    std::shared_ptr<EventListener> onEnd();
    std::shared_ptr<EventListener> onAction();

    /// Stops listening to the host.
    virtual void Dispose();

protected:
    explicit Gesture(const std::shared_ptr<GObject>& host);
    /// Subscribes to the host's touch events; call from the subclass's creator.
    void Attach();
    virtual void OnTouchBegin(EventContext& context) = 0;
    virtual void OnTouchMove(EventContext& context) = 0;
    virtual void OnTouchEnd(EventContext& context) = 0;

    std::weak_ptr<GObject> host_;

private:
    std::shared_ptr<EventListener> onBegin_, onMove_, onEnd_, onAction_;
};

}  // namespace stalwyn::ui
