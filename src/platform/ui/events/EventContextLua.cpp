// Script binding of the event context handed to listeners.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"

namespace stalwyn::ui {

namespace {
std::shared_ptr<EventDispatcher> Initiator(EventContext* c) { return c->initiator; }
std::string Type(EventContext* c) { return c->type; }
bool DefaultPrevented(EventContext* c) { return c->isDefaultPrevented; }
// Hands out a copy, so a script may keep it after the event, and changes to it do not reach the
// context.
std::shared_ptr<InputEvent> Input(EventContext* c) { return std::make_shared<InputEvent>(c->inputEvent); }
// Empty for anything but text; a number is not formatted, so the script reads dataNumber for it.
std::string DataText(EventContext* c) { return c->dataText(); }
double DataNumber(EventContext* c) { return c->dataNumber(); }
std::shared_ptr<EventDispatcher> DataObject(EventContext* c) {
    // Asking for the pointer form gives null instead of an exception when the data holds another
    // type, and the script then gets no object.
    const auto* o = std::get_if<std::shared_ptr<EventDispatcher>>(&c->data);
    return o ? *o : nullptr;
}
// The other listeners of the current dispatcher still run: the bubble loop tests the flag only
// after each dispatcher is done.
void Stop(EventContext* c) { c->StopPropagation(); }
// Stops no listener; DispatchEvent and BubbleEvent return this flag to whoever raised the event.
void Prevent(EventContext* c) { c->PreventDefault(); }
// Only marks the context; the capture itself is up to the code that reads touchCaptured.
void Capture(EventContext* c) { c->CaptureTouch(); }
}  // namespace

void InstallEventContextLua(lua_State* L) {
    lua::LuaSharedClass<EventContext>(L, "EventContext")
        .Property<&Initiator>("initiator")
        .Property<&Type>("type")
        .Property<&DefaultPrevented>("isDefaultPrevented")
        .Property<&Input>("inputEvent")
        .Property<&DataText>("data")
        .Property<&DataNumber>("dataNumber")
        .Property<&DataObject>("dataObject")
        .Method<&Stop>("StopPropagation")
        .Method<&Prevent>("PreventDefault")
        .Method<&Capture>("CaptureTouch");
}

void InstallInputEventLua(lua_State* L) {
    // isDoubleClick is computed from clickCount and holds for exactly 2, so a third click in a row
    // is no double click.
    lua::LuaSharedClass<InputEvent>(L, "InputEvent")
        .Field<&InputEvent::x>("x", true)
        .Field<&InputEvent::y>("y", true)
        .Field<&InputEvent::touchId>("touchId", true)
        .Field<&InputEvent::clickCount>("clickCount", true)
        .Field<&InputEvent::button>("button", true)
        .Field<&InputEvent::keyCode>("keyCode", true)
        .Field<&InputEvent::mouseWheelDelta>("mouseWheelDelta", true)
        .Property<&InputEvent::isDoubleClick>("isDoubleClick");
}

}  // namespace stalwyn::ui
