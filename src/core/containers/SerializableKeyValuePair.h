#pragma once
#include <utility>

namespace stalwyn {

/// One stored entry of a SerializableDictionary.
template <class K, class V>
struct SerializableKeyValuePair {
    K Key{};
    V Value{};

    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}

    void SetValue(V value) { Value = std::move(value); }
};

}  // namespace stalwyn
