/*
 * Flattens the map into two lists paired by index for storage, and rebuilds it from them after
 * loading.
 */
#include "core/containers/SerializeDictionary_string_int.h"

#include <algorithm>

namespace stalwyn {

void SerializeDictionary_string_int::OnBeforeSerialize() {
    keyList.clear();
    valueList.clear();
    for (const auto& [key, value] : Dictionary) {
        keyList.push_back(key);
        valueList.push_back(value);
    }
}

void SerializeDictionary_string_int::OnAfterDeserialize() {
    Dictionary.clear();
    // Three keys with two values give 2, so neither list is read past its end.
    const size_t count = std::min(keyList.size(), valueList.size());
    for (size_t i = 0; i < count; ++i) Dictionary[keyList[i]] = valueList[i];
}

}  // namespace stalwyn
