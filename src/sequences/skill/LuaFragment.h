#pragma once
// Builds the fragment a clip's ExportLua returns: a run of "key = value" pieces separated by a
// comma and a space. Values go through the formats of CommonFuns.
//
//   LuaFragment f;
//   f.Vec3Array("offset", offset).Text("ownPath", ownBonePath).Bool("isEndReset", isEndReset);
//   return f.Take();   // offset = {0, 1, 0}, ownPath = "S_Hit", isEndReset = false
#include <string>
#include <string_view>

#include "sequences/skill/CommonFuns.h"

namespace stalwyn {

class LuaFragment {
public:
    /// Room for a typical clip's fragment up front, so it is built in one allocation.
    explicit LuaFragment(size_t reserve = 128) { out_.reserve(reserve); }

    /// A piece whose value text is written as given.
    LuaFragment& Raw(std::string_view key, std::string_view value) {
        Key(key);
        out_.append(value);
        return *this;
    }
    /// A quoted (and escaped) text.
    LuaFragment& Text(std::string_view key, std::string_view value) {
        Key(key);
        CommonFuns::AppendQuoted(out_, value);
        return *this;
    }
    LuaFragment& Bool(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }
    /// The general number format (no rounding).
    LuaFragment& Number(std::string_view key, float value) {
        Key(key);
        CommonFuns::AppendNumber(out_, value);
        return *this;
    }
    LuaFragment& Int(std::string_view key, long long value) { return Raw(key, std::to_string(value)); }
    LuaFragment& Decimal3(std::string_view key, float value) {
        Key(key);
        CommonFuns::AppendDecimal3(out_, value);
        return *this;
    }
    LuaFragment& Vec3Array(std::string_view key, Vector3 v) {
        Key(key);
        CommonFuns::AppendVet3Array(out_, v);
        return *this;
    }
    LuaFragment& Vec3XYZ(std::string_view key, Vector3 v) {
        Key(key);
        CommonFuns::AppendVetXYZ(out_, v);
        return *this;
    }
    LuaFragment& Vec3Str(std::string_view key, Vector3 v) {
        Key(key);
        CommonFuns::AppendVet3Str(out_, v);
        return *this;
    }
    LuaFragment& ColorStr(std::string_view key, const Color& c) { return Vec3Str(key, Vector3(c.r, c.g, c.b)); }
    LuaFragment& Vec2Array(std::string_view key, Vector2 v) {
        Key(key);
        CommonFuns::AppendVet2Array(out_, v);
        return *this;
    }

    bool empty() const { return out_.empty(); }
    const std::string& str() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void Key(std::string_view key) {
        if (!out_.empty()) out_.append(", ");
        out_.append(key);
        out_.append(" = ");
    }
    std::string out_;
};

}  // namespace stalwyn
