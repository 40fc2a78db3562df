#pragma once
// Base of data assets: objects that hold data, live outside any scene and are loaded as assets.
#include "platform/engine/Object.h"

namespace stalwyn::engine {

class ScriptableObject : public Object {
public:
    explicit ScriptableObject(std::string name = {}) : Object(std::move(name)) {}
};

}  // namespace stalwyn::engine
