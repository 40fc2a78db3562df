// Script binding of tweens: GTween.To(0, 1, 0.5):SetEase(EaseType.QuadOut):OnUpdate(fn).
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/tween/GTween.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

namespace {
// To and To2 have separate names so that each can be named as a template argument without an
// overload cast; both are bound to the script's GTween.To.
std::shared_ptr<GTweener> To(float a, float b, float d) { return GTween::To(a, b, d); }
std::shared_ptr<GTweener> To2(Vector2 a, Vector2 b, float d) { return GTween::To(a, b, d); }
std::shared_ptr<GTweener> Delayed(float d) { return GTween::DelayedCall(d); }
bool IsTweening(GObject* o) { return GTween::IsTweening(o); }
void Kill(GObject* o, std::optional<bool> complete) { GTween::Kill(o, complete.value_or(false)); }

// Returning the shared pointer is what lets scripts chain the setters. It needs a tweener already
// owned by a shared_ptr, as those made by GTween are.
std::shared_ptr<GTweener> Self(GTweener* t) { return t->shared_from_this(); }
std::shared_ptr<GTweener> SetDelay(GTweener* t, float d) { t->SetDelay(d); return Self(t); }
std::shared_ptr<GTweener> SetEase(GTweener* t, int e) {
    // Numbers outside 0 to 9 are ignored and the ease set before stays, which is QuadOut on a new
    // tweener.
    if (e >= 0 && e <= static_cast<int>(EaseType::CubicInOut)) t->SetEase(static_cast<EaseType>(e));
    return Self(t);
}
// Leaving out yoyo means false, so a later SetRepeat(2) also switches off a yoyo set earlier.
std::shared_ptr<GTweener> SetRepeat(GTweener* t, int n, std::optional<bool> yoyo) { t->SetRepeat(n, yoyo.value_or(false)); return Self(t); }
std::shared_ptr<GTweener> SetTimeScale(GTweener* t, float s) { t->SetTimeScale(s); return Self(t); }
std::shared_ptr<GTweener> SetIgnore(GTweener* t, bool v) { t->SetIgnoreEngineTimeScale(v); return Self(t); }
std::shared_ptr<GTweener> SetTarget(GTweener* t, std::shared_ptr<GObject> o) { t->SetTarget(o); return Self(t); }
std::shared_ptr<GTweener> OnUpdate(GTweener* t, std::function<void(std::shared_ptr<GTweener>)> fn) {
    // The native callback receives a reference, so it is wrapped to give the script a shared
    // pointer that it may keep. An empty function removes the callback instead of storing a
    // wrapper that would throw when called.
    if (fn) t->OnUpdate([fn](GTweener& g) { fn(g.shared_from_this()); }); else t->OnUpdate(nullptr);
    return Self(t);
}
std::shared_ptr<GTweener> OnComplete(GTweener* t, std::function<void(std::shared_ptr<GTweener>)> fn) {
    if (fn) t->OnComplete([fn](GTweener& g) { fn(g.shared_from_this()); }); else t->OnComplete(nullptr);
    return Self(t);
}
// Returns nothing, so Kill ends a chain. Without the argument the tween stops where it is and
// onComplete is not called.
void KillTweener(GTweener* t, std::optional<bool> complete) { t->Kill(complete.value_or(false)); }
// Hands out a copy: a script that writes to its fields doesn't change the tween, and a value kept
// from one frame doesn't follow later frames.
std::shared_ptr<TweenValue> Value(GTweener* t) { return std::make_shared<TweenValue>(t->value()); }
}  // namespace

void InstallGTweenLua(lua_State* L) {
    lua::LuaSharedClass<TweenValue>(L, "TweenValue")
        .Constructor<>()
        .Field<&TweenValue::x>("x")
        .Field<&TweenValue::y>("y")
        .Field<&TweenValue::z>("z")
        .Field<&TweenValue::w>("w");
    // The value property builds a new TweenValue on each read, so a callback that needs several
    // components should read it once. The completed property stays false after a Kill without
    // completion.
    lua::LuaSharedClass<GTweener>(L, "GTweener")
        .Property<&Value>("value")
        .Property<&GTweener::completed>("completed")
        .Property<&GTweener::duration>("duration")
        .Method<&SetDelay>("SetDelay")
        .Method<&SetEase>("SetEase")
        .Method<&SetRepeat>("SetRepeat")
        .Method<&SetTimeScale>("SetTimeScale")
        .Method<&SetIgnore>("SetIgnoreEngineTimeScale")
        .Method<&SetTarget>("SetTarget")
        .Method<&OnUpdate>("OnUpdate")
        .Method<&OnComplete>("OnComplete")
        .Method<&KillTweener>("Kill");
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("GTween");
    // One script name covers both overloads, numbers and Vector2 pairs. The overload taking
    // TweenValue and a component count is not bound.
    registry.AddFunction(cls, "To", lua::binder::ThunkFor<&To, &To2>(), true);
    registry.AddFunction(cls, "DelayedCall", &lua::binder::Thunk<&Delayed>, true);
    registry.AddFunction(cls, "IsTweening", &lua::binder::Thunk<&IsTweening>, true);
    registry.AddFunction(cls, "Kill", &lua::binder::Thunk<&Kill>, true);
}

}  // namespace stalwyn::ui
