// Script binding of the rect-transform library; getters hand their numbers back as extra results.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/transform/RectTransformStaticFunctions.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using F = RectTransformStaticFunctions;

// Runs the whole registration as one chained expression on a single class table. Scripts look a
// function up by the string, so renaming a C++ member leaves scripts working as long as its string
// stays. None of these members is overloaded, which lets &F::Name pick its function without a
// cast; adding an overload would make that ambiguous.
void Install(lua_State* L) {
    // The C++ signatures shape what scripts pass and receive: GetPosition yields anchor x, offset
    // x, anchor y, offset y, while GetAnchorAndOffset yields four anchors before four offsets.
    LuaClass<RectTransformStaticFunctions>(L, "RectTransformStaticFunctions")
        .Function<&F::SetParent>("SetParent")
        .Function<&F::GetRectSize>("GetRectSize")
        .Function<&F::GetDeltaSize>("GetDeltaSize")
        .Function<&F::SetDeltaSize>("SetDeltaSize")
        .Function<&F::GetAnchoredPosition>("GetAnchoredPosition")
        .Function<&F::SetAnchoredPosition>("SetAnchoredPosition")
        .Function<&F::GetPivotPosition>("GetPivotPosition")
        .Function<&F::SetPivotPosition>("SetPivotPosition")
        .Function<&F::GetAnchor>("GetAnchor")
        .Function<&F::SetAnchor>("SetAnchor")
        .Function<&F::GetOffset>("GetOffset")
        .Function<&F::SetOffset>("SetOffset")
        .Function<&F::GetAnchorAndOffset>("GetAnchorAndOffset")
        .Function<&F::SetAnchorAndOffset>("SetAnchorAndOffset")
        .Function<&F::GetPosition>("GetPosition")
        .Function<&F::SetPosition>("SetPosition")
        .Function<&F::GetXPosition>("GetXPosition")
        .Function<&F::GetYPosition>("GetYPosition")
        .Function<&F::SetXPosition>("SetXPosition")
        .Function<&F::SetYPosition>("SetYPosition")
        .Function<&F::TranslatePixels>("TranslatePixels")
        .Function<&F::GetSize>("GetSize")
        .Function<&F::SetSize>("SetSize")
        .Function<&F::GetWidth>("GetWidth")
        .Function<&F::GetHeight>("GetHeight")
        .Function<&F::SetWidth>("SetWidth")
        .Function<&F::SetHeight>("SetHeight")
        .Function<&F::SetZRotation>("SetZRotation");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Gives the registration external linkage, since Install sits in an unnamed namespace and cannot
// be called from another source file.
void InstallRectTransformStaticFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
