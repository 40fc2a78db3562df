#pragma once
// An event type as the dispatchers keep it: a small integer standing for its name. Names are
// interned once (the toolkit's own types have fixed numbers); after that a type is compared,
// copied and looked up as an integer, and its name is only read where a script asks for it.
#include <cstdint>
#include <string>
#include <string_view>

namespace stalwyn::ui {

class EventType {
public:
    /// The empty type (no name).
    constexpr EventType() = default;
    /// The type of `name`, interned on first use.
    EventType(std::string_view name);  // NOLINT: names convert where a type is expected
    EventType(const char* name) : EventType(std::string_view(name ? name : "")) {}  // NOLINT
    EventType(const std::string& name) : EventType(std::string_view(name)) {}      // NOLINT

    /// A type by its number; only for the toolkit's fixed types.
    static constexpr EventType FromId(uint32_t id) {
        EventType t;
        t.id_ = id;
        return t;
    }
    constexpr uint32_t id() const { return id_; }
    constexpr bool empty() const { return id_ == 0; }
    const std::string& name() const;
    operator const std::string&() const { return name(); }  // NOLINT: the script boundary reads names

    constexpr bool operator==(const EventType&) const = default;

private:
    uint32_t id_ = 0;
};

}  // namespace stalwyn::ui
