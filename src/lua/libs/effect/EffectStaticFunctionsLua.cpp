// Script binding of the effect library; arguments with defaults get one overload per length.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/effect/EffectStaticFunctions.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using F = EffectStaticFunctions;
using N = F::NodePtr;

// Default arguments are not part of a function pointer's type, so binding setEffectSpeed by
// address alone would demand both arguments from a script. Each wrapper here passes fewer
// arguments and lets the header's defaults fill in the rest: Speed(go) ends up as
// setEffectSpeed(go, 1.0f). A default changed in the header therefore reaches the scripts without
// an edit here.
void Speed(N go) { F::setEffectSpeed(go); }
void SpeedOf(N go, float speed) { F::setEffectSpeed(go, speed); }
void Unscaled(N go) { F::setEffectDeltaTimeUnScaled(go); }
void UnscaledOf(N go, float speed) { F::setEffectDeltaTimeUnScaled(go, speed); }
void Play(N go) { F::PlayEffect(go); }
void PlayFrom(N go, float startTime) { F::PlayEffect(go, startTime); }
// Leaves both defaults to the header, layer "UI" and an added order of 0; SortIn replaces only the
// layer.
void Sort(N go) { F::ChangeEffectSortingLayer(go); }
void SortIn(N go, std::string layer) { F::ChangeEffectSortingLayer(go, layer); }
void SortInBy(N go, std::string layer, int add) { F::ChangeEffectSortingLayer(go, layer, add); }
// Three trailing offsets with defaults make four call lengths: LineX(go, pos, 2) shifts x by 2 and
// keeps the y and z offsets at 0.
void Line(N go, Vector3 pos) { F::setLineRender(go, pos); }
void LineX(N go, Vector3 pos, float x) { F::setLineRender(go, pos, x); }
void LineXY(N go, Vector3 pos, float x, float y) { F::setLineRender(go, pos, x, y); }
void LineXYZ(N go, Vector3 pos, float x, float y, float z) { F::setLineRender(go, pos, x, y, z); }

void Install(lua_State* L) {
    // Functions without defaults are bound directly, the others through their wrappers.
    LuaClass<EffectStaticFunctions>(L, "EffectStaticFunctions")
        .Function<&F::setFaceTocamera>("setFaceTocamera")
        .Function<&SpeedOf, &Speed>("setEffectSpeed")
        .Function<&UnscaledOf, &Unscaled>("setEffectDeltaTimeUnScaled")
        .Function<&F::PauseEffect>("PauseEffect")
        .Function<&PlayFrom, &Play>("PlayEffect")
        .Function<&SortInBy, &SortIn, &Sort>("ChangeEffectSortingLayer")
        .Function<&F::PlayAnimatorState>("PlayAnimatorState")
        .Function<&F::SetEmissionIntensity>("SetEmissionIntensity")
        .Function<&F::SetMaterialFloatProperty>("SetMaterialFloatProperty")
        .Function<&F::SetMaterialFloatPropertyTween>("SetMaterialFloatPropertyTween")
        .Function<&F::ChangeSpriteOfSpriteRender>("ChangeSpriteOfSpriteRender")
        .Function<&F::ChangeMainTex>("ChangeMainTex")
        .Function<&LineXYZ, &LineXY, &LineX, &Line>("setLineRender");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallEffectStaticFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
