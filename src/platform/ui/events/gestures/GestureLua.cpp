// Script binding of the gestures: LongPressGesture.New(host) and the like.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/events/gestures/PinchGesture.h"
#include "platform/ui/events/gestures/RotationGesture.h"
#include "platform/ui/events/gestures/SwipeGesture.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

namespace {
// The free functions here serve as template arguments of the bindings below, each taking the
// object first. The host comes back null after Dispose or once it has been destroyed.
std::shared_ptr<GObject> Host(Gesture* g) { return g->host(); }
// Repeated reads give the same listener object, because the gesture keeps the one it made.
std::shared_ptr<EventListener> OnBegin(Gesture* g) { return g->onBegin(); }
std::shared_ptr<EventListener> OnMove(Gesture* g) { return g->onMove(); }
std::shared_ptr<EventListener> OnEnd(Gesture* g) { return g->onEnd(); }
std::shared_ptr<EventListener> OnAction(Gesture* g) { return g->onAction(); }
bool Enabled(Gesture* g) { return g->enabled; }
// Takes effect from the next touch event, since the host's listeners test the flag on each call.
// It neither unsubscribes nor resets a gesture under way.
void SetEnabled(Gesture* g, bool e) { g->enabled = e; }
// Dispose is virtual, so a subclass's override runs even though the binding is made on the base.
void Dispose(Gesture* g) { g->Dispose(); }

// A null host gives a null gesture without reaching Create; the other three creators do the same.
std::shared_ptr<LongPressGesture> NewLongPress(std::shared_ptr<GObject> h) { return h ? LongPressGesture::Create(h) : nullptr; }
float Trigger(LongPressGesture* g) { return g->trigger; }
// Written straight to the field with no range check here, as are the interval and the once flag.
void SetTrigger(LongPressGesture* g, float t) { g->trigger = t; }
float Interval(LongPressGesture* g) { return g->interval; }
void SetInterval(LongPressGesture* g, float t) { g->interval = t; }
bool Once(LongPressGesture* g) { return g->once; }
void SetOnce(LongPressGesture* g, bool o) { g->once = o; }
void Cancel(LongPressGesture* g) { g->Cancel(); }

std::shared_ptr<PinchGesture> NewPinch(std::shared_ptr<GObject> h) { return h ? PinchGesture::Create(h) : nullptr; }
// Scale and delta have getters only, so scripts can read the result of a pinch but not set it
// through these properties.
float PinchScale(PinchGesture* g) { return g->scale; }
float PinchDelta(PinchGesture* g) { return g->delta; }

std::shared_ptr<RotationGesture> NewRotation(std::shared_ptr<GObject> h) { return h ? RotationGesture::Create(h) : nullptr; }
float Rot(RotationGesture* g) { return g->rotation; }
float RotDelta(RotationGesture* g) { return g->delta; }

std::shared_ptr<SwipeGesture> NewSwipe(std::shared_ptr<GObject> h) { return h ? SwipeGesture::Create(h) : nullptr; }
// Returned by value: a vector a script holds does not follow later changes of the gesture, and
// changing it leaves the gesture as it was. Read the property again for the current value.
Vector2 SwipeDelta(SwipeGesture* g) { return g->delta; }
Vector2 SwipePosition(SwipeGesture* g) { return g->position; }
Vector2 SwipeVelocity(SwipeGesture* g) { return g->velocity; }
}  // namespace

void InstallGesturesLua(lua_State* L) {
    // The shared members are bound once on the base, and the four gestures below name it as
    // theirs. It gets no New, since Gesture is abstract and its constructor is protected.
    lua_support::UiClass<Gesture>(L, "Gesture")
        .Base<EventDispatcher>()
        .Property<&Host>("host")
        .Property<&Enabled, &SetEnabled>("enabled")
        .Property<&OnBegin>("onBegin")
        .Property<&OnMove>("onMove")
        .Property<&OnEnd>("onEnd")
        .Property<&OnAction>("onAction")
        .Method<&Dispose>("Dispose");
    lua_support::UiClass<LongPressGesture>(L, "LongPressGesture")
        .Base<Gesture>()
        .Function<&NewLongPress>("New")
        .Property<&Trigger, &SetTrigger>("trigger")
        .Property<&Interval, &SetInterval>("interval")
        .Property<&Once, &SetOnce>("once")
        .Method<&Cancel>("Cancel");
    lua_support::UiClass<PinchGesture>(L, "PinchGesture")
        .Base<Gesture>()
        .Function<&NewPinch>("New")
        .Property<&PinchScale>("scale")
        .Property<&PinchDelta>("delta");
    // Here delta is a single number, as for the pinch, while the swipe's delta is a Vector2; a
    // script handling several gestures must tell them apart.
    lua_support::UiClass<RotationGesture>(L, "RotationGesture")
        .Base<Gesture>()
        .Function<&NewRotation>("New")
        .Property<&Rot>("rotation")
        .Property<&RotDelta>("delta");
    lua_support::UiClass<SwipeGesture>(L, "SwipeGesture")
        .Base<Gesture>()
        .Function<&NewSwipe>("New")
        .Property<&SwipeDelta>("delta")
        .Property<&SwipePosition>("position")
        .Property<&SwipeVelocity>("velocity");
}

}  // namespace stalwyn::ui
