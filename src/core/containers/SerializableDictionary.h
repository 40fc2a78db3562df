#pragma once
// A dictionary the engine can store in scenes and data assets. The pairs live in `list`, in
// insertion order: that list is the stored form. The key index is built from it on first use and
// thrown away whenever the engine has loaded a new list, so a loaded list never needs fixing up.
//
// Main thread only: there is no lock. Remove and the indexer's set are linear in the pair count.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/containers/SerializableKeyValuePair.h"

namespace stalwyn {

template <class K = void, class V = void>
class SerializableDictionary;

/// The common base of every SerializableDictionary, for code that handles them without knowing
/// their key and value types.
template <>
class SerializableDictionary<void, void> {
public:
    virtual ~SerializableDictionary() = default;

protected:
    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
};

template <class K, class V>
class SerializableDictionary : public SerializableDictionary<> {
public:
    using Pair = SerializableKeyValuePair<K, V>;
    using KeyValuePair = std::pair<K, V>;
    using Dictionary = std::unordered_map<K, V>;

    /// The stored form. Code other than the engine's loader changes it only through the
    /// operations below; after loading a list, call OnAfterDeserialize.
    std::vector<Pair> list;

    SerializableDictionary() = default;
    /// Adds every pair of dictionary in its enumeration order; a null dictionary is an argument
    /// error.
    explicit SerializableDictionary(const Dictionary* dictionary) {
        if (dictionary == nullptr) throw std::invalid_argument("The passed dictionary is null.");
        for (const auto& [key, value] : *dictionary) Add(key, value);
    }
    explicit SerializableDictionary(const Dictionary& dictionary)
        : SerializableDictionary(&dictionary) {}

    void Add(const K& key, V value) {
        auto& positions = KeyPositions();
        if (positions.count(key) != 0) {
            throw std::invalid_argument(
                "An element with the same key already exists in the dictionary.");
        }
        positions[key] = static_cast<uint32_t>(list.size());
        list.emplace_back(key, std::move(value));
    }
    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }

    /// The value of key; a missing key raises std::out_of_range.
    const V& operator[](const K& key) const {
        const auto& positions = KeyPositions();
        const auto it = positions.find(key);
        if (it == positions.end()) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        return list.at(it->second).Value;
    }
    /// The indexer's set: a key already present is removed first, so it moves to the end.
    void Set(const K& key, V value) {
        if (ContainsKey(key)) Remove(key);
        Add(key, std::move(value));
    }

    bool ContainsKey(const K& key) const { return KeyPositions().count(key) != 0; }

    bool TryGetValue(const K& key, V& value) const {
        const auto& positions = KeyPositions();
        const auto it = positions.find(key);
        if (it == positions.end() || it->second >= list.size()) {
            value = V{};
            return false;
        }
        value = list[it->second].Value;
        return true;
    }

    bool Remove(const K& key) {
        auto& positions = KeyPositions();
        const auto it = positions.find(key);
        if (it == positions.end()) return false;
        const uint32_t position = it->second;
        positions.erase(it);
        if (position >= list.size()) return true;
        list.erase(list.begin() + position);
        for (size_t i = position; i < list.size(); ++i) {
            positions[list[i].Key] = static_cast<uint32_t>(i);
        }
        return true;
    }
    /// Removes the pair's key; the value is not compared.
    bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }
    /// Whether the pair's key is present; the value is not compared.
    bool Contains(const KeyValuePair& pair) const { return ContainsKey(pair.first); }

    void Clear() {
        list.clear();
        KeyPositions().clear();
    }

    int32_t Count() const { return static_cast<int32_t>(list.size()); }
    bool IsReadOnly() const { return false; }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(list.size());
        for (const auto& pair : list) keys.push_back(pair.Key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(list.size());
        for (const auto& pair : list) values.push_back(pair.Value);
        return values;
    }

    /// Writes the pairs in list order into array from start on.
    void CopyTo(std::span<KeyValuePair> array, int32_t start) const {
        if (start < 0 || static_cast<int64_t>(array.size()) - start < Count()) {
            throw std::invalid_argument("arrayIndex");
        }
        for (size_t i = 0; i < list.size(); ++i) {
            array[static_cast<size_t>(start) + i] = KeyValuePair(list[i].Key, list[i].Value);
        }
    }

    /// The pairs in list order.
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

    /// A plain dictionary with the same pairs (of a key stored twice, the later value).
    Dictionary ToDictionary() const {
        Dictionary dictionary;
        dictionary.reserve(list.size());
        for (const auto& pair : list) dictionary[pair.Key] = pair.Value;
        return dictionary;
    }

    /// Storage hooks: the list already is the stored form; a loaded list gets a fresh index.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { _keyPositions.reset(); }

private:
    std::unordered_map<K, uint32_t>& KeyPositions() const {
        if (!_keyPositions) {
            _keyPositions.emplace();
            _keyPositions->reserve(list.size());
            // A key stored twice keeps its last position.
            for (size_t i = 0; i < list.size(); ++i) {
                (*_keyPositions)[list[i].Key] = static_cast<uint32_t>(i);
            }
        }
        return *_keyPositions;
    }

    mutable std::optional<std::unordered_map<K, uint32_t>> _keyPositions;
};

}  // namespace stalwyn
