#pragma once
// Tells listeners which bundle and asset a destroyed node came from.
#include <string>

#include "lua/HandleEvent.h"

namespace stalwyn {

class DestroyEvent : public HandleEvent<DestroyEvent, std::string, std::string> {
public:
    static constexpr const char* kEventName = "DestroyEvent";
    using LuaEventDelegate = lua::LuaCallback;
};

using DestroyEventFunctor = DestroyEvent::Functor;

}  // namespace stalwyn
