/*
 * Puts together the asset paths and names that the story editor uses for a story, a scene or an
 * overlay file. The functions build on one another: the folder functions add a fixed part to a
 * root constant, and the file functions add a name and an ending to that folder. They do not touch
 * the disk, so a returned path says nothing about whether the file exists.
 */
#include "sequences/story/StoryEditorConst.h"

#include "platform/text/Format.h"
#include "sequences/skill/SkillEditorConst.h"

namespace stalwyn {

namespace {
// The views may point into temporaries such as the result of ConfigsPath(), which live until the
// calling expression ends; the returned string owns its text.
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}
}  // namespace

const std::vector<std::string>& StoryEditorConst::AttachPoints() {
    // Built once, at the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> points{
        "", "Root", "S_Root", "S_Center", "S_Parry", "S_Hit", "S_Health", "S_State",
        "S_L_Foot", "S_L_Hand", "S_R_Foot", "S_R_Hand", "Point001", "skillCameraPoint", "MainCameraPoint"};
    return points;
}

std::string StoryEditorConst::ConfigsPath() { return Join(RootPath, "Configs/"); }
std::string StoryEditorConst::TimelinePath() { return Join(RootPath, "Timelines/"); }
std::string StoryEditorConst::GetConfigPath(std::string_view storyId) { return Join(ConfigsPath(), storyId, ".asset"); }
std::string StoryEditorConst::GetTimelinePath(std::string_view storyId) {
    return Join(TimelinePath(), storyId, ".playable");
}
// Adds no ending, so the scene name has to bring its own.
std::string StoryEditorConst::GetScenePath(std::string_view sceneName) { return Join("Assets/Res/Scene/", sceneName); }
std::vector<std::string> StoryEditorConst::GetSceneNameList() { return SkillEditorConst::GetSceneModeNames(); }
std::string StoryEditorConst::GetOverlayName(std::string_view storyId) { return Join(storyId, "_overlay"); }
// ExportRootPath has no closing slash, unlike RootPath, so one goes in here: story "s1" gives
// "Assets/Arts/Story/s1/".
std::string StoryEditorConst::GetOverlayFolder(std::string_view storyId) { return Join(ExportRootPath, "/", storyId) + "/"; }
std::string StoryEditorConst::GetOverlayTemplatePath(std::string_view storyId, std::string_view fileName) {
    return Join(GetOverlayFolder(storyId), fileName, ".template");
}
std::string StoryEditorConst::GetOverlayTimelinePath(std::string_view storyId, std::string_view fileName) {
    // No separator stands before "tl": file "intro" of story "s1" gives
    // "Assets/Arts/Story/s1/introtl.playable".
    return Join(GetOverlayFolder(storyId), fileName, "tl.playable");
}
std::string StoryEditorConst::GetOverlayTemplateRes(std::string_view fileName) {
    const auto settings = SkillEditorConst::Instance();
    // Copied into a string because the default-made settings object is gone once this statement
    // ends.
    const std::string pattern = settings ? settings->OverlayResPath : SkillEditorConst().OverlayResPath;
    return text::Format(pattern, std::string(fileName));
}
std::string StoryEditorConst::GetAnimationExportFolder(std::string_view storyId) { return GetOverlayFolder(storyId); }

}  // namespace stalwyn
