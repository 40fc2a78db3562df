#pragma once
// A data asset holding a SerializableDictionary of texts (the UI atlas map); the dictionary stores
// itself, so the asset has no hooks of its own.
#include <string>

#include "core/containers/SerializableDictionary.h"

namespace stalwyn {

class SerializeDictionary_string_string {
public:
    SerializableDictionary<std::string, std::string> Dictionary;
};

}  // namespace stalwyn
