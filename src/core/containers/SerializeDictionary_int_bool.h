#pragma once
// A data asset holding a plain dictionary. The engine stores the two parallel lists; the hooks move
// the entries between them and Dictionary around storing and loading.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class SerializeDictionary_int_bool : public engine::ScriptableObject {
public:
    SerializeDictionary_int_bool() : ScriptableObject("SerializeDictionary_int_bool") {}

    std::unordered_map<int32_t, bool> Dictionary;
    std::vector<int32_t> keyList;
    std::vector<bool> valueList;

    /// Before storing: the lists are rebuilt from Dictionary, in its enumeration order.
    void OnBeforeSerialize();
    /// After loading: Dictionary is rebuilt from the lists; a later duplicate key wins, and a key
    /// without a value (valueList shorter than keyList) is dropped.
    void OnAfterDeserialize();
};

}  // namespace stalwyn
