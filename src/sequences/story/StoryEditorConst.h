#pragma once
// The story editor's fixed names (track names, attach points) and the paths it keeps its
// configurations, timelines and exports under.
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn {

class StoryEditorConst {
public:
    /// Set by the editor host while it edits a story.
    static inline bool IsStoryMode = false;

    static constexpr std::string_view LuaSaveDirectory = "../luacode/app/config/battle/skill";
    static constexpr std::string_view StoryEditorSceneName = "StoryEditorScene";
    static constexpr std::string_view RootPath = "Assets/SkillEditor/StoryEditor/";
    static constexpr std::string_view ExportRootPath = "Assets/Arts/Story";
    static constexpr std::string_view HeroDirPath = "Assets/Arts/Character/Hero/";
    static constexpr std::string_view SkillCameraPoint = "Point001/skillCameraPoint";
    static constexpr std::string_view MainCameraPoint = "MainCameraPoint";
    static constexpr std::string_view ScenePathPre = "Assets/Res/Scene/";
    static constexpr std::string_view VolumeGroupName = "Volume";
    static constexpr std::string_view CameraRigTrackName = "CameraRig";
    static constexpr std::string_view CamFollowAnimTrackName = "相机跟随轨道";
    static constexpr std::string_view StoryRootEffectTrackName = "Effects";
    static constexpr std::string_view ActorAnimatorTrackName = "动画轨道";
    static constexpr std::string_view ActorAnimatorTrackMove = "移动轨道";
    static constexpr std::string_view ActorFaceAnimatorTrack = "表情轨道";
    static constexpr std::string_view ActorCameraTrackName = "镜头轨道";
    static constexpr std::string_view ActorBoneGroupName = "挂点组";
    static constexpr std::string_view ActorMaterialOverrideTrackName = "材质替换";
    static constexpr std::string_view ActorUnitsHideTrackName = "单位隐藏";
    static constexpr std::string_view ActorMaterialAnimationTrackName = "材质动画";
    static constexpr std::string_view OverlayEffectTrackName = "额外效果";
    static constexpr std::string_view OverlaySphereEffect = "SkySphereEffect";
    static constexpr std::string_view OverlayVolume = "Volume";
    static constexpr std::string_view ActorUnitEffectName = "UnitEffect";
    /// The attach-point choices in the order the editor lists them; the first is "none".
    static const std::vector<std::string>& AttachPoints();

    static std::string ConfigsPath();
    static std::string TimelinePath();
    static std::string GetConfigPath(std::string_view storyId);
    static std::string GetTimelinePath(std::string_view storyId);
    static std::string GetScenePath(std::string_view sceneName);
    static std::vector<std::string> GetSceneNameList();
    static std::string GetOverlayName(std::string_view storyId);
    static std::string GetOverlayFolder(std::string_view storyId);
    static std::string GetOverlayTemplatePath(std::string_view storyId, std::string_view fileName);
    static std::string GetOverlayTimelinePath(std::string_view storyId, std::string_view fileName);
    /// The skill editor's overlay resource pattern with the file name in it; the pattern as
    /// written into a fresh settings asset when the host has not assigned one.
    static std::string GetOverlayTemplateRes(std::string_view fileName);
    static std::string GetAnimationExportFolder(std::string_view storyId);
};

}  // namespace stalwyn
