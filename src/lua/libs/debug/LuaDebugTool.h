#pragma once
// The value inspector of the remote Lua debugger: it turns a value the scripts hold into named,
// typed, printable members so the debugger's variable view can show and expand it.
//
// C++ has no run-time reflection: the inspector reads what the type registry describes, so only
// registered classes are inspectable (an object of an unregistered class shows as its nearest
// registered base), and members the registry marks secret are never shown. Besides objects it
// expands lists ("[i]"), string-keyed tables ("[key]"), byte strings and the engine value types.
//
// Type names: registered class names for objects, "bool", "int", "number", "string", "byte",
// "byte[]", the engine value type names, "List`1" for lists and "Dictionary`2" for tables (the
// grave accent and the parameter count mark a generic type, as the kind test expects).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reflect/Value.h"

namespace stalwyn {

/// One line of the variable view.
struct LuaValueInfo {
    std::string name;
    std::string valueType;
    std::string valueStr;
    /// The value can be expanded further.
    bool isValue = false;
};

/// One member found by the search.
struct SearchValueInfo {
    reflect::Value value;
    std::string key;
    LuaValueInfo luaValueInfo;
};

/// Members in the order the rules find them.
using MemberMap = std::vector<std::pair<std::string, SearchValueInfo>>;

class LuaDebugTool {
public:
    /// nullopt for nil; otherwise the lines of SearchDataInfo.
    static std::optional<std::vector<LuaValueInfo>> getUserDataInfo(const reflect::Value& object);
    /// The member `key` of the object; nil for a nil object, a missing key or a "Null" member.
    static reflect::Value getValue(const reflect::Value& object, const std::string& key);
    /// Throws std::invalid_argument for nil (and for a nil element of a byte string, table value
    /// or dictionary value), std::logic_error for two members of one name.
    static MemberMap SearchDataInfo(const reflect::Value& object);
    static std::vector<LuaValueInfo> convertLuaValueInfos(const MemberMap& members);
    /// 0 for dictionary-like type names, 1 for list-like ones, 2 otherwise; registered classes
    /// are tested up their base chain.
    static int getInsType(std::string_view typeName);
    static MemberMap getListValues(const reflect::Value& list);
    static MemberMap getDictionaryValues(const reflect::Value& table);
    /// False for the primitive types, text and enumerations; true otherwise.
    static bool checkIsValue(std::string_view typeName);

    static std::string TypeNameOf(const reflect::Value& value);
    static std::string TextOf(const reflect::Value& value);
};

}  // namespace stalwyn
