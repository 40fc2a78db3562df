// Transition shortcuts.
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/states/Transition.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// Finds transitions by name on a component and plays, stops or hooks them. The lookup gives null
// for a null component, so the callers need a single check: play and stop then return false, and
// setting a hook does nothing. The gotoAndPlay overloads differ in whether they set the time scale
// flag, the repeat count or the delay.
std::shared_ptr<ui::Transition> Find(const ui::GComponent* component, const std::string& name) {
    return component ? component->GetTransition(name) : nullptr;
}

}  // namespace

bool WidgetManager::gotoAndPlay(const ui::GComponent* component, const std::string& name, Callback onComplete) {
    // The literal true selects the bool overload, so the short form plays once and ignores the
    // engine's time scale.
    return gotoAndPlay(component, name, true, std::move(onComplete));
}

bool WidgetManager::gotoAndPlay(const ui::GComponent* component, const std::string& name, bool ignoreTimeScale,
                                Callback onComplete) {
    auto t = Find(component, name);
    if (!t) return false;
    // Set before Play starts. The flag stays on the transition, and the repeat and delay overloads
    // leave it as the last call set it.
    t->ignoreEngineTimeScale = ignoreTimeScale;
    t->Play(1, 0, std::move(onComplete));
    return true;
}

// The argument's type alone separates this from the bool overload: 1 means one play, true means
// ignore the time scale.
bool WidgetManager::gotoAndPlay(const ui::GComponent* component, const std::string& name, int times, Callback onComplete) {
    auto t = Find(component, name);
    if (!t) return false;
    t->Play(times, 0, std::move(onComplete));
    return true;
}

bool WidgetManager::gotoAndPlay(const ui::GComponent* component, float delay, const std::string& name, Callback onComplete) {
    auto t = Find(component, name);
    if (!t) return false;
    t->Play(1, delay, std::move(onComplete));
    return true;
}

bool WidgetManager::gotoAndStop(const ui::GComponent* component, const std::string& name, bool setToComplete,
                                bool processCallback) {
    auto t = Find(component, name);
    if (!t) return false;
    t->Stop(setToComplete, processCallback);
    return true;
}

void WidgetManager::setTransitionHook(const ui::GComponent* component, const std::string& name, const std::string& label,
                                      Callback hook) {
    if (auto t = Find(component, name)) t->SetHook(label, std::move(hook));
}

void WidgetManager::PlayListItemsTransition(const ui::GComponent* list, const std::string& name) {
    if (!list) return;
    for (int i = 0; i < list->numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<ui::GComponent>(list->GetChildAt(i));
        if (!child) continue;
        // Children without this transition, like those that aren't components, are skipped and
        // keep their batching flag unchanged.
        if (auto t = child->GetTransition(name)) {
            child->invalidateBatchingEveryFrame = true;
            t->Play();
        }
    }
}

bool WidgetManager::isWidgetComponent(const ui::GObject* object) {
    // dynamic_cast on null gives null, so a null object answers false.
    return dynamic_cast<const ui::GComponent*>(object) != nullptr;
}

}  // namespace stalwyn
