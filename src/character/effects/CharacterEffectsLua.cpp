// Script binding of the character material effects: `CharacterEffectControl` (its group records
// cross as tables, copied on read and replaced whole on write), `PropCtrlFlags`,
// `CharacterEffect` with `HighlightMode`, and the library members that reach them:
// `TemplateStaticFunctions.AddParticleCharacterEffect`, `LuaStaticFunctions.AddCharacterEffect`
// and `GetBonePoint`, `MoveComponent.IsLeftFootDown`.
#include <stdexcept>

#include "character/effects/CacheUnitState.h"
#include "character/effects/CharacterEffect.h"
#include "character/effects/CharacterEffectDebug.h"
#include "character/effects/CharacterEffectControl.h"
#include "character/effects/CharacterEffectsLua.h"
#include "core/easing/CurveAsset.h"
#include "lua/LuaStaticFunctions.h"
#include "lua/libs/movement/MoveComponent.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/LuaVarargs.h"
#include "platform/physics/CharacterController.h"

namespace stalwyn::lua {

/// A group record as a table of its fields; a table read back starts from the defaults, so a
/// field left out takes its default.
template <class R>
struct RecordLuaType {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    // Visit hands over each field with its name, and the field's own type selects the conversion.
    // Giving one key therefore changes one field, while an empty table yields a record made only
    // of defaults. A value that is not a table is rejected before any key is read.
    static R Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        const LuaTable table(LuaRef(L, i));
        R record;
        record.Visit([&](const char* name, auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            // Assigned only when the lookup yields a value, which is what lets the default
            // survive.
            if (auto value = table.template Get<F>(name)) field = *value;
        });
        return record;
    }
    // Each read builds a new table. Changing a key of a table read from a component does not reach
    // the component: a script has to read the table, change it and assign it back to the field.
    static void Push(lua_State* L, const R& value) {
        const LuaTable table = LuaTable::Create(L);
        // The value is const while the visitor takes its fields by mutable reference, so the visit
        // runs over a copy.
        R copy = value;
        copy.Visit([&](const char* name, auto& field) { table.Set(name, field); });
        table.ref().Push(L);
    }
};

// Gives one record type its table conversion. These specializations must stand before the bindings
// in Install that use them, because C++ does not allow a specialization after the template was
// already instantiated for that type. A new group record exposed as a field needs its own line
// here.
#define STALWYN_RECORD_LUA_TYPE(R) \
    template <>                    \
    struct LuaType<R> : RecordLuaType<R> {}
STALWYN_RECORD_LUA_TYPE(effects::FeatureNormalData);
STALWYN_RECORD_LUA_TYPE(effects::FresnelProperyData);
STALWYN_RECORD_LUA_TYPE(effects::BathingFireProperyData);
STALWYN_RECORD_LUA_TYPE(effects::CircleColorProperyData);
STALWYN_RECORD_LUA_TYPE(effects::CoatPropertyData);
STALWYN_RECORD_LUA_TYPE(effects::DissolvePropertyData);
STALWYN_RECORD_LUA_TYPE(effects::VolumeDissolveData);
STALWYN_RECORD_LUA_TYPE(effects::ToonFXData);
STALWYN_RECORD_LUA_TYPE(effects::StencilPropertyData);
STALWYN_RECORD_LUA_TYPE(effects::FXLightingPropertyData);
STALWYN_RECORD_LUA_TYPE(effects::EmissionPropertyData);
STALWYN_RECORD_LUA_TYPE(effects::DamagedData);
STALWYN_RECORD_LUA_TYPE(effects::DepthFogPropertyData);
#undef STALWYN_RECORD_LUA_TYPE

/// {NodePath = "...", MatPath = "...", Index = n}.
template <>
struct LuaType<CharacterEffect::MaterialOverrideParams> {
    using P = CharacterEffect::MaterialOverrideParams;
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    // Each key is optional on its own: {MatPath = "a"} gives an empty NodePath and Index 0. The
    // fallbacks are written out here, so they apply whatever initial values the struct declares,
    // unlike the group records above, which keep their own defaults.
    static P Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        const LuaTable table(LuaRef(L, i));
        P params;
        params.NodePath = table.Get<std::string>("NodePath").value_or("");
        params.MatPath = table.Get<std::string>("MatPath").value_or("");
        params.Index = table.Get<int32_t>("Index").value_or(0);
        return params;
    }
    static void Push(lua_State* L, const P& p) {
        const LuaTable table = LuaTable::Create(L);
        table.Set("NodePath", p.NodePath);
        table.Set("MatPath", p.MatPath);
        table.Set("Index", p.Index);
        table.ref().Push(L);
    }
};

namespace {

using Control = CharacterEffectControl;
/// The template library's script class, which this layer adds to.
struct TemplateMembers {};
using NodePtr = std::shared_ptr<engine::Node>;

// The names follow the node as loose arguments: AddCharacter(go, "Hair", "Eye") passes a list of
// two, and AddCharacter(go) an empty one. They are collected in argument order, counting from 0
// after the node.
void AddCharacter(Control* control, const NodePtr& go, LuaVarargs blacklist) {
    std::vector<std::string> names;
    for (int i = 0; i < blacklist.size(); ++i) names.push_back(blacklist.Get<std::string>(i));
    control->AddCharacter(go, names);
}
void RemoveCharacter(Control* control, const NodePtr& go) { control->RemoveCharacter(go.get()); }
// The flags cross as a plain integer and not as the enum type, so a script can pass a combined
// mask. The node goes on as a raw pointer and is kept alive by the caller's argument for the
// length of the call.
void SetPropCtrlEnable(Control* control, const NodePtr& go, bool state, uint32_t flags) {
    control->SetPropCtrlEnable(go.get(), state, flags);
}
// The container of a registered node: scripts name the node.
void SetCharacterDisable(Control* control, const NodePtr& go) {
    Control::SetCharacterDisable(control->FindContainer(go.get()));
}

// Adds the component at most once: a second call on the same node returns the existing one with
// its state intact. A null or destroyed node throws here, whereas GetBonePoint answers null.
std::shared_ptr<CharacterEffect> AddCharacterEffect(const NodePtr& node) {
    if (!engine::IsAlive(node)) throw std::invalid_argument("AddCharacterEffect: node is null or destroyed");
    if (auto existing = node->GetComponent<CharacterEffect>()) return existing;
    return node->AddComponent<CharacterEffect>();
}

// Null covers both a dead node and one without a CacheUnitState, so a script cannot tell these
// cases apart from the result.
NodePtr GetBonePoint(const NodePtr& node, const std::string& bonePath) {
    if (!engine::IsAlive(node)) return nullptr;
    auto cache = node->GetComponent<CacheUnitState>();
    return cache ? cache->GetPoint(bonePath) : nullptr;
}

// Registers every cached skin node of the actor with every effect control found under the particle
// node: two controls and three skins make six calls, each with an empty blacklist. A dead node on
// either side throws, but an actor without a CacheUnitState is passed over silently.
void AddParticleCharacterEffect(const NodePtr& par, const NodePtr& actor) {
    if (!engine::IsAlive(par) || !engine::IsAlive(actor))
        throw std::invalid_argument("AddParticleCharacterEffect: node is null or destroyed");
    auto cache = actor->GetComponent<CacheUnitState>();
    if (!cache) return;
    for (const auto& control : par->GetComponentsInChildren<CharacterEffectControl>(false))
        for (const auto& skin : cache->skinSceneNodes) control->AddCharacter(skin, {});
}

// Heights are compared only for a character that has both a CharacterController and a
// CacheUnitState; anything else answers true at once. Past those checks both foot points are
// required, and a missing one throws instead of falling back to true. The second parameter is
// accepted but has no effect.
bool IsLeftFootDown(MoveComponent* move, bool /*isDebug*/) {
    engine::Node* self = move->node();
    if (self == nullptr || !move->isCharacter || !self->GetComponent<physics::CharacterController>()) return true;
    auto cache = self->GetComponent<CacheUnitState>();
    if (!cache) return true;
    auto left = cache->GetPoint("S_L_Foot");
    auto right = cache->GetPoint("S_R_Foot");
    if (!left || !right) throw std::runtime_error("IsLeftFootDown: the foot points S_L_Foot and S_R_Foot are missing");
    return left->position().y >= right->position().y;
}

void Install(lua_State* L) {
    using P = effects::PropCtrlFlags;
    // The strings are what scripts write, so they must stay stable even if the enumerators are
    // renamed. A new flag stays out of reach by name until it is added to this list.
    LuaEnum<P>(L, "PropCtrlFlags",
               {{"Default", P::Default}, {"Coat", P::Coat}, {"Fresnel", P::Fresnel}, {"Dissolve", P::Dissolve},
                {"ToonFX", P::ToonFX}, {"Stencil", P::Stencil}, {"BathingFire", P::BathingFire},
                {"CircleColor", P::CircleColor}, {"VolumeDissolve", P::VolumeDissolve},
                {"FeatureNormal", P::FeatureNormal}, {"FXLight", P::FXLight}, {"Pbr", P::Pbr},
                {"CustomRim", P::CustomRim}, {"CustomLighting", P::CustomLighting},
                {"RimDiffuseCorrect", P::RimDiffuseCorrect}, {"FresnelLine", P::FresnelLine},
                {"Damaged", P::Damaged}, {"DepthFog", P::DepthFog}, {"Emission", P::Emission}});

    // Entries taken from free functions receive the control as their first parameter and adapt
    // arguments, for instance from shared to raw node pointers or from loose names to a list.
    // Entries that name a Control member bind it directly.
    LuaClass<Control>(L, "CharacterEffectControl")
        .Base<engine::Component>()
        .Method<&AddCharacter>("AddCharacter")
        .Method<&RemoveCharacter>("RemoveCharacter")
        .Method<&Control::ClearAllCharacter>("ClearAllCharacter")
        .Method<&SetPropCtrlEnable>("SetPropCtrlEnable")
        .Method<&SetCharacterDisable>("SetCharacterDisable")
        .Method<&Control::RefreshAllCharacterMaterials>("RefreshAllCharacterMaterials")
        .Method<&Control::OnSceneNodeListChanged>("OnSceneNodeListChanged")
        .Method<&Control::DebugCheckAllMaterials>("DebugCheckAllMaterials")
        .Field<&Control::FeatureNormal>("FeatureNormal")
        .Field<&Control::FresnelProperty>("FresnelProperty")
        .Field<&Control::BathingFireProperty>("BathingFireProperty")
        .Field<&Control::CircleColorPropery>("CircleColorPropery")
        .Field<&Control::CoatProperty>("CoatProperty")
        .Field<&Control::DissolveProperty>("DissolveProperty")
        .Field<&Control::VolumeDissolveProperty>("VolumeDissolveProperty")
        .Field<&Control::toonfxData>("toonfxData")
        .Field<&Control::StencilProperty>("StencilProperty")
        .Field<&Control::FXLighting>("FXLighting")
        .Field<&Control::EmissionProperty>("EmissionProperty")
        .Field<&Control::DamagedPropertyData>("DamagedPropertyData")
        .Field<&Control::DepthFogProperty>("DepthFogProperty")
        .Field<&Control::BlackListName>("BlackListName");

    using E = CharacterEffect;
    // The underscores belong to the script names, so a script writes _SINGLE and not SINGLE.
    LuaEnum<E::HighlightMode>(L, "CharacterEffect.HighlightMode",
                              {{"_NONE", E::HighlightMode::_NONE},
                               {"_SINGLE", E::HighlightMode::_SINGLE},
                               {"_DOUBLE", E::HighlightMode::_DOUBLE}});
    // Function entries are static and take no instance, while Method entries need one. The casts
    // pick one overload by signature, so scripts reach SetProxyMeshMaterial with a string and
    // SetShadowState with an integer. Property entries run a getter and setter on access; Field
    // entries touch the member itself, so writing one triggers no code in the component.
    LuaClass<E>(L, "CharacterEffect")
        .Base<engine::Component>()
        .Method<&E::ToFront>("ToFront")
        .Method<&E::ToBack>("ToBack")
        .Method<&E::ResetPos>("ResetPos")
        .Method<&E::SetOffset>("SetOffset")
        .Method<&E::RefreshMaterial>("RefreshMaterial")
        .Function<&E::RefreshRenderFeatureState>("RefreshRenderFeatureState")
        .Method<&E::EnableHighLight>("EnableHighLight")
        .Method<&E::ResetHighLight>("ResetHighLight")
        .Method<&E::SetLightDirMirrorByScaleX>("SetLightDirMirrorByScaleX")
        .Method<&E::OverrideMaterial>("OverrideMaterial")
        .Method<&E::RevertMaterial>("RevertMaterial")
        .Method<&E::RefreshProxyMeshState>("RefreshProxyMeshState")
        .Method<static_cast<void (E::*)(const std::string&)>(&E::SetProxyMeshMaterial)>("SetProxyMeshMaterial")
        .Method<&E::ClearProxyMeshMaterial>("ClearProxyMeshMaterial")
        .Method<static_cast<void (E::*)(int32_t)>(&E::SetShadowState)>("SetShadowState")
        .Method<&E::SetGroundOffset>("SetGroundOffset")
        .Method<&E::RefreshShadowState>("RefreshShadowState")
        .Method<&E::PlayMaterialAnimationByPath>("PlayMaterialAnimationByPath")
        .Method<&E::PlayMaterialAnimation>("PlayMaterialAnimation")
        .Method<&E::StopMaterialAnimation>("StopMaterialAnimation")
        .Property<&E::DarkPercent, &E::setDarkPercent>("DarkPercent")
        .Property<&E::enableDissolve, &E::setEnableDissolve>("enableDissolve")
        .Property<&E::m_Dissolve, &E::setM_Dissolve>("m_Dissolve")
        .Property<&E::MeshActive, &E::setMeshActive>("MeshActive")
        .Property<&E::enableOpacity, &E::setEnableOpacity>("enableOpacity")
        .Field<&E::DitherAlpha>("DitherAlpha")
        .Field<&E::m_HighlightEnhancementTime>("m_HighlightEnhancementTime")
        .Field<&E::m_HighlightEnhancementColorIntensity>("m_HighlightEnhancementColorIntensity")
        .Field<&E::m_MinHighlightWidth>("m_MinHighlightWidth")
        .Field<&E::m_HighlightSpeed>("m_HighlightSpeed")
        .Field<&E::m_OutSideHighlightWidth>("m_OutSideHighlightWidth")
        .Field<&E::m_OutSideHighlightColor>("m_OutSideHighlightColor")
        .Field<&E::m_OutSideAdditionalHighlightWidth>("m_OutSideAdditionalHighlightWidth")
        .Field<&E::m_OutSideAdditionalHighlightColor>("m_OutSideAdditionalHighlightColor")
        .Field<&E::m_OpacityCurve>("m_OpacityCurve")
        .Field<&E::m_Opacity>("m_Opacity");

    using D = CharacterEffectDebug;
    // All four are static functions, so scripts call them on the class without creating an object.
    LuaClass<D>(L, "CharacterEffectDebug")
        .Function<&D::MaterialFloat>("MaterialFloat")
        .Function<&D::MaterialKeyword>("MaterialKeyword")
        .Function<&D::MaterialRenderQueue>("MaterialRenderQueue")
        .Function<&D::MaterialSnapshot>("MaterialSnapshot");

    // Members of the lower layers' libraries that reach these components.
    LuaClass<LuaStaticFunctions>(L, "LuaStaticFunctions")
        .Function<&AddCharacterEffect>("AddCharacterEffect")
        .Function<&GetBonePoint>("GetBonePoint");
    // TemplateMembers is an empty tag that only supplies the C++ type LuaClass needs; the string
    // decides which script class receives the function.
    LuaClass<TemplateMembers>(L, "TemplateStaticFunctions")
        .Function<&AddParticleCharacterEffect>("AddParticleCharacterEffect");
    // Bound as a method although it is a free function: its first parameter is the MoveComponent.
    // It relies on CacheUnitState, which belongs to the effects layer.
    LuaClass<MoveComponent>(L, "MoveComponent").Method<&IsLeftFootDown>("IsLeftFootDown");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// The installer itself sits in an unnamed namespace, so this wrapper is the only way to reach it
// from other source files.
void InstallCharacterEffectsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
