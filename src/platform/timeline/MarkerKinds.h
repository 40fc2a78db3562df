#pragma once
// Marker kinds: markers that carry authored data of their own (a skill's bullet or hit marker)
// name a kind, whose reader makes the marker's object from its "asset" object in a sequence file.
// The object travels with the marker's notification to the receivers. Upper layers register
// their kinds by name while they run.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Object.h"

namespace stalwyn::engine {

struct MarkerKind {
    std::string name;
    /// The marker's object from its "asset" object and its signal, the notification's id (`path`
    /// names the asset for errors; json::JsonError on bad input).
    std::shared_ptr<Object> (*readMarker)(const nlohmann::json& fields, const std::string& signal,
                                          std::string_view path) = nullptr;
};

class MarkerKinds {
public:
    static std::shared_ptr<const MarkerKind> Find(std::string_view name);
    /// Adds or replaces a kind (main thread, before sequences holding it are read).
    static void Register(MarkerKind kind);
    static void Unregister(std::string_view name);
};

}  // namespace stalwyn::engine
