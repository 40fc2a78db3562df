#pragma once
// A data asset holding a SerializableDictionary of texts (the UI atlas map); the dictionary stores
// itself, so the asset has no hooks of its own.
#include <string>

#include "core/containers/SerializableDictionary.h"

#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class SerializeDictionary_string_string : public engine::ScriptableObject {
public:
    SerializeDictionary_string_string() : ScriptableObject("SerializeDictionary_string_string") {}

    SerializableDictionary<std::string, std::string> Dictionary;
};

}  // namespace stalwyn
