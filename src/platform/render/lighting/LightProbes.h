#pragma once
// A baked light-probe set. The probe data itself is the baker's; at run time only which set the
// scene uses matters, so the object is its identity and name.
#include <string>

#include "platform/engine/Object.h"

namespace stalwyn::render {

class LightProbes : public engine::Object {
public:
    explicit LightProbes(std::string name = "LightProbes") : Object(std::move(name)) {}
};

}  // namespace stalwyn::render
