// Script binding of the listener shortcuts and the global UI-event hook. Each shortcut is a
// WidgetManager function taking the object first and a method of UI objects:
// WidgetManager.setClick(obj, fn, sound) or obj:setClick(fn, sound).
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/events/gestures/LongPressGesture.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/ui/widgets/textfields/GTextInput.h"
#include "ui/RegisterUiLua.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// Turns the script value into an owning pointer. Callers pass ObjectAt(...).get() straight into a
// call, and the temporary lives until that full expression ends, so the object can't be destroyed
// while its listeners are being changed. Missing and nil arguments give null, which the
// WidgetManager functions accept.
std::shared_ptr<ui::GObject> ObjectAt(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return nullptr;
    auto* raw = static_cast<ui::GObject*>(lua::detail::ToShared(L, i, lua::SharedInfoOf<ui::GObject>()));
    return raw ? std::static_pointer_cast<ui::GObject>(raw->shared_from_this()) : nullptr;
}

WidgetManager::Callback FunctionAt(lua_State* L, int i) {
    // Anything that is not a function, nil included, gives an empty callback, so obj:setClick(nil)
    // removes the listeners.
    if (lua_type(L, i) != LUA_TFUNCTION) return {};
    // The reference keeps the script function from being collected for as long as a listener holds
    // a copy of the lambda.
    lua::LuaFunction fn(lua::LuaRef(L, i));
    return [fn] { fn.Call(); };
}

WidgetManager::ContextCallback ContextFunctionAt(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TFUNCTION) return {};
    return ui::lua_support::ContextCallbackFromStack(L, i);
}

std::optional<std::string> SoundAt(lua_State* L, int i) {
    // Tests the exact type, so a number is not turned into a sound name as lua_tostring alone
    // would do. The text is copied, since Lua owns the original.
    if (lua_type(L, i) != LUA_TSTRING) return std::nullopt;
    return std::string(lua_tostring(L, i));
}

int SetClick(lua_State* L) {
    WidgetManager::setClick(ObjectAt(L, 1).get(), FunctionAt(L, 2), SoundAt(L, 3));
    return 0;
}
int AddClick(lua_State* L) {
    WidgetManager::addClick(ObjectAt(L, 1).get(), FunctionAt(L, 2), SoundAt(L, 3));
    return 0;
}
int SetClick1(lua_State* L) {
    WidgetManager::setClick1(ObjectAt(L, 1).get(), ContextFunctionAt(L, 2), SoundAt(L, 3));
    return 0;
}

// One C function per event name and callback form. The name is a template argument, which lets
// each instance be a plain lua_CFunction with no upvalues.
template <const char* Type, bool WithContext>
int SetOne(lua_State* L) {
    if constexpr (WithContext)
        WidgetManager::SetListener1(ObjectAt(L, 1).get(), Type, ContextFunctionAt(L, 2));
    else
        WidgetManager::SetListener(ObjectAt(L, 1).get(), Type, FunctionAt(L, 2));
    return 0;
}

// These are named arrays because a string literal can't be a template argument for a pointer
// parameter.
constexpr char kTouchBegin[] = "onTouchBegin";
constexpr char kTouchEnd[] = "onTouchEnd";
constexpr char kTouchMove[] = "onTouchMove";
constexpr char kClickLink[] = "onClickLink";
constexpr char kChanged[] = "onChanged";

int SetOnChanged(lua_State* L) {
    // Text inputs hand their listeners the context; sliders call without argument.
    auto object = ObjectAt(L, 1);
    // The cast also gives null for a null object; the other branch then gets null and does
    // nothing.
    if (std::dynamic_pointer_cast<ui::GTextInput>(object))
        WidgetManager::SetListener1(object.get(), kChanged, ContextFunctionAt(L, 2));
    else
        WidgetManager::SetListener(object.get(), kChanged, FunctionAt(L, 2));
    return 0;
}

int SetVariable(lua_State* L) {
    // A missing or nil name becomes an empty string, which matches no variable.
    lua_pushboolean(L, WidgetManager::SetVariable(ObjectAt(L, 1).get(), luaL_optstring(L, 2, ""), FunctionAt(L, 3)));
    return 1;
}

int SetLongPress(lua_State* L) {
    std::shared_ptr<ui::LongPressGesture> gesture;
    // The gesture is the optional second argument, with the callback third: obj:setLongPress(nil,
    // fn) creates a gesture, and passing the returned one later reuses it.
    if (!lua_isnoneornil(L, 2)) {
        auto* raw = static_cast<ui::LongPressGesture*>(lua::detail::ToShared(L, 2, lua::SharedInfoOf<ui::LongPressGesture>()));
        if (raw) gesture = std::static_pointer_cast<ui::LongPressGesture>(raw->shared_from_this());
    }
    auto result = WidgetManager::setLongPress(ObjectAt(L, 1), gesture, FunctionAt(L, 3));
    ui::lua_support::PushDynamic(L, result, lua::SharedInfoOf<ui::LongPressGesture>(), result.get());
    return 1;
}

int SetGuiEventExtandCallBack(lua_State* L) {
    // Calling this with anything but a function removes the hook.
    if (lua_type(L, 1) != LUA_TFUNCTION) {
        WidgetManager::SetGuiEventExtandCallBack(nullptr);
        return 0;
    }
    lua::LuaFunction fn(lua::LuaRef(L, 1));
    // There is a single hook, and it keeps the script function referenced until it is replaced or
    // removed.
    WidgetManager::SetGuiEventExtandCallBack([fn](const std::string& type, ui::GObject* sender) {
        // The hook receives a raw sender. It is turned into a shared pointer so that the script
        // side can hold on to the object after the call; a null sender is passed on as null.
        std::shared_ptr<ui::GObject> object =
            sender ? std::static_pointer_cast<ui::GObject>(sender->shared_from_this()) : nullptr;
        fn.Call(type, object);
    });
    return 0;
}

int OnGuiEventExtand(lua_State* L) {
    // lua_tostring returns null for values that are neither strings nor numbers, and a std::string
    // must not be built from null.
    const char* type = lua_tostring(L, 1);
    WidgetManager::onGuiEventExtand(type ? type : "", ObjectAt(L, 2).get());
    return 0;
}

}  // namespace

void InstallWidgetManagerEventsLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& manager = registry.Class("WidgetManager");
    auto& object = registry.Class("GObject");
    // Where a name exists with and without a trailing 1, the 1 marks the form whose callback gets
    // the event context. setClickLink has only the context form, despite its plain name.
    const std::pair<const char*, lua_CFunction> shortcuts[] = {
        {"setClick", &SetClick},
        {"addClick", &AddClick},
        {"setClick1", &SetClick1},
        {"setTouchBegin", &SetOne<kTouchBegin, false>},
        {"setTouchBegin1", &SetOne<kTouchBegin, true>},
        {"setTouchEnd", &SetOne<kTouchEnd, false>},
        {"setTouchEnd1", &SetOne<kTouchEnd, true>},
        {"setTouchMove", &SetOne<kTouchMove, false>},
        {"setTouchMove1", &SetOne<kTouchMove, true>},
        {"setClickLink", &SetOne<kClickLink, true>},
        {"setOnChanged", &SetOnChanged},
        {"setLongPress", &SetLongPress},
    };
    // Each function is registered twice, as a function of the manager (true) and as a method of UI
    // objects (false). One implementation serves both, because obj:setClick(fn) also puts the
    // object at stack index 1.
    for (const auto& [name, fn] : shortcuts) {
        registry.AddFunction(manager, name, fn, true);
        registry.AddFunction(object, name, fn, false);
    }
    // These are reachable through the manager only, not as methods of an object.
    registry.AddFunction(manager, "SetVariable", &SetVariable, true);
    registry.AddFunction(manager, "SetGuiEventExtandCallBack", &SetGuiEventExtandCallBack, true);
    registry.AddFunction(manager, "onGuiEventExtand", &OnGuiEventExtand, true);
}

}  // namespace stalwyn
