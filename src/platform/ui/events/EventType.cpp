#include "platform/ui/events/EventType.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/ui/events/EventTypes.h"

namespace stalwyn::ui {
namespace {

/// Every name interned so far; its index is its number. Names are never dropped, so a name
/// read once stays valid.
struct InternTable {
    std::mutex mutex;
    std::deque<std::string> names;
    std::unordered_map<std::string_view, uint32_t> ids;

    InternTable() {
        for (std::string_view known : events::kKnownNames) Add(known);
    }
    uint32_t Add(std::string_view name) {
        const auto id = static_cast<uint32_t>(names.size());
        ids.emplace(names.emplace_back(name), id);
        return id;
    }
};

InternTable& Table() {
    static InternTable table;
    return table;
}

}  // namespace

EventType::EventType(std::string_view name) {
    if (name.empty()) return;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.ids.find(name);
    id_ = it != table.ids.end() ? it->second : table.Add(name);
}

const std::string& EventType::name() const {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    return id_ < table.names.size() ? table.names[id_] : table.names.front();
}

}  // namespace stalwyn::ui
