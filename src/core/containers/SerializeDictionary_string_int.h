#pragma once
// A data asset holding a plain dictionary. The engine stores the two parallel lists; the hooks move
// the entries between them and Dictionary around storing and loading.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class SerializeDictionary_string_int : public engine::ScriptableObject {
public:
    SerializeDictionary_string_int() : ScriptableObject("SerializeDictionary_string_int") {}

    std::unordered_map<std::string, int32_t> Dictionary;
    std::vector<std::string> keyList;
    std::vector<int32_t> valueList;

    /// Before storing: the lists are rebuilt from Dictionary, in its enumeration order.
    void OnBeforeSerialize();
    /// After loading: Dictionary is rebuilt from the lists; a later duplicate key wins, and a key
    /// without a value (valueList shorter than keyList) is dropped.
    void OnAfterDeserialize();
};

}  // namespace stalwyn
