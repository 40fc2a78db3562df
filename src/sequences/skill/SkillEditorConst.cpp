/*
 * Supplies the lookups over model attach points, the display names of the mode enums and the
 * reflection entry of the settings. The lookups all work on the one list from ModelPoints:
 * NameExistModelPoints wants a whole name, the other two accept a part of one. None of these
 * functions reads an instance, so they work before the host has assigned its settings.
 */
#include "sequences/skill/SkillEditorConst.h"

#include <algorithm>

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

const std::vector<std::string>& SkillEditorConst::ModelPoints() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The order matters, because GetMatchedModelPoints takes the first hit.
    static const std::vector<std::string> points{
        "Root",     "S_Root",   "S_Center", "S_Parry",  "S_Health", "S_Hit",    "S_L_Foot",
        "S_L_Hand", "S_R_Foot", "S_R_Hand", "S_State",  "Point001", "Point002", "Point001/skillCameraPoint",
        "MainCameraPoint"};
    return points;
}

bool SkillEditorConst::NameExistModelPoints(std::string_view name) {
    const auto& points = ModelPoints();
    // Whole names only, case-sensitive: "S_L_Hand" is found, "Hand" is not.
    return std::find(points.begin(), points.end(), name) != points.end();
}

bool SkillEditorConst::CanMatchModelPoints(std::string_view name) { return !GetMatchedModelPoints(name).empty(); }

std::string SkillEditorConst::GetMatchedModelPoints(std::string_view name) {
    // Tests whether the point contains `name`, not the reverse. "Hand" gives "S_L_Hand" because it
    // stands before "S_R_Hand", and "Camera" gives "Point001/skillCameraPoint" before
    // "MainCameraPoint". An empty name is contained in every text and so gives "Root".
    for (const auto& point : ModelPoints())
        if (point.find(name) != std::string::npos) return point;
    return {};
}

std::vector<std::string> SkillEditorConst::GetCameraModeNames() {
    // The position equals the CameraMode value: index 3, "ActAndSkill", is ActAndSkill = 3.
    return {"None", "Skill", "OldBattleVcm", "ActAndSkill", "UIAction", "UIActionFollowVcm"};
}

std::vector<std::string> SkillEditorConst::GetTargetModeNames() {
    // TargetMode starts at 1, so the value is the index plus one: "FrontRow" at index 3 is
    // FrontRow = 4.
    return {"CurrentSelect", "SelectRow", "SelectCol", "FrontRow", "RearRow", "One_Four", "Two_Five", "Three_Six", "SelectAll"};
}

std::vector<std::string> SkillEditorConst::GetHideModeNames() {
    // The position equals the HideMode value, so "None" stands at index 3, not first.
    return {"ExceptTarget", "ExceptTargetCol", "ExceptTargetRow", "None", "Ignore"};
}

void RegisterSkillEditorConstType() {
    using C = SkillEditorConst;
    // Each field is registered under the exact spelling of its member, as with `DefalutLength`. A
    // new instance field needs its own line here to be known to reflection; the static constexpr
    // names are left out.
    reflect::Class<C>("SkillEditorConst")
        .Base<engine::ScriptableObject>()
        .Field("MaxFrame", &C::MaxFrame)
        .Field("DefalutLength", &C::DefalutLength)
        .Field("MinLength", &C::MinLength)
        .Field("MaxLenegth", &C::MaxLenegth)
        .Field("SkillCameraUp", &C::SkillCameraUp)
        .Field("SkillCamera", &C::SkillCamera)
        .Field("OverlayCamera", &C::OverlayCamera)
        .Field("OverlaySphereEffect", &C::OverlaySphereEffect)
        .Field("SceneEffectControlName", &C::SceneEffectControlName)
        .Field("OverlayChilds", &C::OverlayChilds)
        .Field("BattleCameraPoint", &C::BattleCameraPoint)
        .Field("SaveDirectory", &C::SaveDirectory)
        .Field("LuaSaveDirectory", &C::LuaSaveDirectory)
        .Field("ClientSkillDurationConfigRelativePath", &C::ClientSkillDurationConfigRelativePath)
        .Field("SkillDurationConfigRelativePath", &C::SkillDurationConfigRelativePath)
        .Field("UICameraActPointMain", &C::UICameraActPointMain)
        .Field("UICameraActPointSub", &C::UICameraActPointSub)
        .Field("OwnUnitStr", &C::OwnUnitStr)
        .Field("EnemyUnitStr", &C::EnemyUnitStr)
        .Field("EnemyControlStr", &C::EnemyControlStr)
        .Field("OwnHDUnitStr", &C::OwnHDUnitStr)
        .Field("SkillEditSceneName", &C::SkillEditSceneName)
        .Field("CameraPos", &C::CameraPos)
        .Field("CameraRot", &C::CameraRot)
        .Field("SceneBorder", &C::SceneBorder)
        .Field("TemplateDirectory", &C::TemplateDirectory)
        .Field("BattleCameraTemplatePath", &C::BattleCameraTemplatePath)
        .Field("UICameraActTemplatePath", &C::UICameraActTemplatePath)
        .Field("UICameraActClipPath", &C::UICameraActClipPath)
        .Field("OverlayAssetSavePath", &C::OverlayAssetSavePath)
        .Field("SceneRefPath", &C::SceneRefPath)
        .Field("SceneRefFolder", &C::SceneRefFolder)
        .Field("ImpulseSourceSettingPath", &C::ImpulseSourceSettingPath)
        .Field("UserCachePath", &C::UserCachePath)
        .Field("SkillSequequeFolder", &C::SkillSequequeFolder)
        .Field("UIActionSequequeFolder", &C::UIActionSequequeFolder)
        .Field("OverlayResPath", &C::OverlayResPath);
}

}  // namespace stalwyn
