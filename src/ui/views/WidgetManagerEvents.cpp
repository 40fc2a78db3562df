// Listener shortcuts the scripts use on UI objects.
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/widgets/object/GObject.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

void WidgetManager::setClick(ui::GObject* object, Callback callback, std::optional<std::string> soundEvent) {
    if (!object) return;
    // Removes every listener on the click event, including ones added elsewhere; use addClick to
    // keep them. An empty callback therefore just clears the clicks.
    object->onClick()->Clear();
    addClick(object, std::move(callback), std::move(soundEvent));
}

void WidgetManager::addClick(ui::GObject* object, Callback callback, std::optional<std::string> soundEvent) {
    if (!object) return;
    if (callback) object->onClick()->Add(ui::EventCallback0(std::move(callback)));
    // The sound is set even when the callback is empty, and each call passes on its own value,
    // including a missing one. The flag tells the object which kind of listener goes with it:
    // false here, true for the context form in setClick1.
    object->SetSoundEvent(ui::events::kClick, false, std::move(soundEvent));
}

void WidgetManager::setClick1(ui::GObject* object, ContextCallback callback, std::optional<std::string> soundEvent) {
    if (!object) return;
    object->onClick()->Clear();
    if (callback) object->onClick()->Add(ui::EventCallback1(std::move(callback)));
    object->SetSoundEvent(ui::events::kClick, true, std::move(soundEvent));
}

void WidgetManager::SetListener(ui::GObject* object, const std::string& type, Callback callback) {
    if (!object) return;
    // Works for whatever event type is named, with the same replace-not-add rule as setClick, but
    // leaves the sound event untouched.
    auto listener = object->GetListener(type);
    listener->Clear();
    if (callback) listener->Add(ui::EventCallback0(std::move(callback)));
}

void WidgetManager::SetListener1(ui::GObject* object, const std::string& type, ContextCallback callback) {
    if (!object) return;
    auto listener = object->GetListener(type);
    listener->Clear();
    if (callback) listener->Add(ui::EventCallback1(std::move(callback)));
}

bool WidgetManager::SetVariable(ui::GObject* object, const std::string& name, Callback value) {
    // Only "click" has an effect, and it passes no sound event. The result is true for any name,
    // so it does not tell whether something was set.
    if (name == "click") setClick(object, std::move(value), std::nullopt);
    return true;
}

std::shared_ptr<ui::LongPressGesture> WidgetManager::setLongPress(const std::shared_ptr<ui::GObject>& object,
                                                                 std::shared_ptr<ui::LongPressGesture> gesture,
                                                                 Callback callback) {
    // A gesture passed in is reused and `object` is then ignored; the object matters only when a
    // new gesture has to be created, and without either the result is null.
    if (!gesture) {
        if (!object) return nullptr;
        gesture = ui::LongPressGesture::Create(object);
    }
    gesture->once = true;
    // Clearing first keeps a reused gesture from piling up actions. Callers can hand the returned
    // gesture back on the next call to swap the callback.
    gesture->onAction()->Clear();
    if (callback) gesture->onAction()->Add(ui::EventCallback0(std::move(callback)));
    return gesture;
}

}  // namespace stalwyn
