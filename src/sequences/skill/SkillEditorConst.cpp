#include "sequences/skill/SkillEditorConst.h"

#include <algorithm>

namespace stalwyn {

const std::vector<std::string>& SkillEditorConst::ModelPoints() {
    static const std::vector<std::string> points{
        "Root",     "S_Root",   "S_Center", "S_Parry",  "S_Health", "S_Hit",    "S_L_Foot",
        "S_L_Hand", "S_R_Foot", "S_R_Hand", "S_State",  "Point001", "Point002", "Point001/skillCameraPoint",
        "MainCameraPoint"};
    return points;
}

bool SkillEditorConst::NameExistModelPoints(std::string_view name) {
    const auto& points = ModelPoints();
    return std::find(points.begin(), points.end(), name) != points.end();
}

bool SkillEditorConst::CanMatchModelPoints(std::string_view name) { return !GetMatchedModelPoints(name).empty(); }

std::string SkillEditorConst::GetMatchedModelPoints(std::string_view name) {
    for (const auto& point : ModelPoints())
        if (point.find(name) != std::string::npos) return point;
    return {};
}

std::vector<std::string> SkillEditorConst::GetCameraModeNames() {
    return {"None", "Skill", "OldBattleVcm", "ActAndSkill", "UIAction", "UIActionFollowVcm"};
}

std::vector<std::string> SkillEditorConst::GetTargetModeNames() {
    return {"CurrentSelect", "SelectRow", "SelectCol", "FrontRow", "RearRow", "One_Four", "Two_Five", "Three_Six", "SelectAll"};
}

std::vector<std::string> SkillEditorConst::GetHideModeNames() {
    return {"ExceptTarget", "ExceptTargetCol", "ExceptTargetRow", "None", "Ignore"};
}

}  // namespace stalwyn
