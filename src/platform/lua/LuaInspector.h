#pragma once
// Debug component holding a Lua table so it can be inspected on the node it sits on. It has no
// behaviour of its own.
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {

class LuaInspector : public engine::Component {
public:
    LuaInspector() : Component("LuaInspector") {}

    const LuaTable& table() const { return table_; }
    void setTable(LuaTable table) { table_ = std::move(table); }

    /// Which entries of the inspected table are unfolded; empty at creation.
    std::map<std::string, bool> foldouts;

private:
    LuaTable table_;
};

}  // namespace stalwyn::lua
