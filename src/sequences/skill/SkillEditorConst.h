/*
 * Holds the skill editor's settings in two layers. Instance members start from the defaults below
 * and may differ per object, while the static constexpr names are fixed at compile time and need
 * no object. Code that wants the instance members goes through Instance() and must expect null;
 * the name lookups and mode lists are static and work without it. The camera, target and hide
 * modes each have a list of names in the .cpp that is matched to the enum by position, so enum and
 * list must change together.
 */
#pragma once
// The skill editor's settings asset: frame and length limits, the names it gives cameras, tracks,
// groups and attach points (several reach the hooks), and where it keeps and writes its files.
// The editor host assigns the instance; nothing in the client does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn {

class SkillEditorConst : public engine::ScriptableObject {
public:
    // Values run from 0 without gaps so that they can index GetCameraModeNames; insert or reorder
    // a mode only together with its name there.
    enum class CameraMode { None = 0, Skill = 1, OldBattleVcm = 2, ActAndSkill = 3, UIAction = 4, UIActionFollowVcm = 5 };
    // Numbering starts at 1, so a zero-initialised TargetMode equals none of the enumerators, and
    // an index into GetTargetModeNames is the value minus one.
    enum class TargetMode {
        CurrentSelect = 1, SelectRow = 2, SelectCol = 3, FrontRow = 4, RearRow = 5,
        One_Four = 6, Two_Five = 7, Three_Six = 8, SelectAll = 9
    };
    // Zero is ExceptTarget, not None: a zero-initialised HideMode therefore selects a real mode,
    // and "None" has to be set explicitly as 3.
    enum class HideMode { ExceptTarget = 0, ExceptTargetCol = 1, ExceptTargetRow = 2, None = 3, Ignore = 4 };
    enum class UICameraActMode { None = 0, MainUI = 1 };
    // Starts at 1 like TargetMode, so 0 matches no level.
    enum class LodLevelType { L1 = 1, L2 = 2, L3 = 3 };

    SkillEditorConst() : ScriptableObject("SkillEditorConst") {}

    /// The host's instance; null until it assigns one. The host holds it; this is a weak view so
    /// no editor asset outlives the host in a static.
    static std::shared_ptr<SkillEditorConst> Instance() { return instance.lock(); }
    // Assigning it does not keep the object alive: if the last shared_ptr goes, Instance() returns
    // null again. A caller that holds the returned pointer keeps the settings alive for that long,
    // so take it afresh for each use and test it.
    static inline std::weak_ptr<SkillEditorConst> instance;

    int MaxFrame = 1000;
    // The defaults keep MinLength <= DefalutLength <= MaxLenegth (4.2 <= 6.5 <= 9.5). The members
    // are public and nothing in this class enforces that order, so code that sets one has to keep
    // it.
    float DefalutLength = 6.5f;
    float MinLength = 4.2f;
    float MaxLenegth = 9.5f;
    std::string SkillCameraUp = "SkillCameraUp";
    std::string SkillCamera = "SkillCamera";
    std::string OverlayCamera = "OverlayCamera";
    // The value differs from the member's name, so look the object up through this field, not by
    // the identifier.
    std::string OverlaySphereEffect = "SkySphereEffect";
    std::string SceneEffectControlName = "SceneEffect";
    // The same three texts appear again below as OwnCharacterEffect, EnemyCharacterEffect and
    // OverlayVolume. They are separate copies: change a spelling in both places, or lookups by
    // constant miss the children named from this list.
    std::vector<std::string> OverlayChilds{"OwnEffect", "EnemeyEffect", "Volume"};
    std::string BattleCameraPoint = "Cameras/vcam_battle";
    // The leading slash suits plain string concatenation onto a base directory. Joined with
    // std::filesystem's operator/, it counts as rooted and the base would be discarded.
    std::string SaveDirectory = "/SkillEditor/Configs";
    // Relative with a leading "..", so the place it names depends on the directory it is resolved
    // against.
    std::string LuaSaveDirectory = "../luacode/app/config/battle/skill";
    std::string ClientSkillDurationConfigRelativePath = "../luacode/app/config/battle/cfg_skillDuration.lua";
    /// The server project's copy of the skill-duration file.
    std::string SkillDurationConfigRelativePath = "../../server/config/battle/cfg_skillDuration.lua";
    std::string UICameraActPointMain = "CameraPoint";
    std::string UICameraActPointSub = "Camera001";
    // The dollar signs belong to the value in these four markers; a comparison with the bare word
    // fails.
    std::string OwnUnitStr = "$Own$";
    std::string EnemyUnitStr = "$Enemy$";
    std::string EnemyControlStr = "$EnemyControl$";
    std::string OwnHDUnitStr = "$OwnHD$";
    std::string SkillEditSceneName = "TemplateNew";
    /// None until the editor fills it.
    std::shared_ptr<std::vector<std::string>> LastNames;
    Vector3 CameraPos{0.0f};
    Vector3 CameraRot{0.0f};
    Vector2 SceneBorder{0.0f};

    std::string TemplateDirectory = "Assets/Arts/Character";
    std::string BattleCameraTemplatePath = "Assets/SkillEditor/Templates/battlevcam.template";
    std::string UICameraActTemplatePath = "Assets/SkillEditor/Templates/CameraPoint.template";
    // `{0}` has to be replaced by a name before this is used as a path. As the pattern is a
    // runtime string, std::vformat can take it, while std::format wants a pattern known at compile
    // time.
    std::string UICameraActClipPath = "Assets/Arts/Environment/Models/P_ShengJi_01/CamAni/{0}.anim";
    std::string OverlayAssetSavePath = "Assets/Arts/Effect/FXs/Character";
    std::string SceneRefPath = "Assets/SkillEditor/SceneRef/{0}.asset";
    std::string SceneRefFolder = "Assets/SkillEditor/SceneRef";
    std::string ImpulseSourceSettingPath = "Assets/SkillEditor/Setting/ImpulseSourceSetting.asset";
    std::string UserCachePath = "Assets/SkillEditor/Cache/UserCache.asset";
    std::string SkillSequequeFolder = "Assets/SkillEditor/SkillSequeque";
    std::string UIActionSequequeFolder = "Assets/SkillEditor/UIActionSequeque";
    std::string OverlayResPath = "Assets/SkillEditor/Res/{0}.template";

    // From here on the names are views of string literals: they stay valid for the whole program
    // and cannot be changed per instance or by reflection.
    static constexpr std::string_view OwnCharacterEffect = "OwnEffect";
    static constexpr std::string_view EnemyCharacterEffect = "EnemeyEffect";
    static constexpr std::string_view OverlayVolume = "Volume";
    static constexpr std::string_view AssetSavePath = "Assets/SkillEditor/TimeLines/{0}.playable";
    // Reads "UI camera motion". The Chinese names here are compared byte for byte, so they have to
    // stay exactly as written and in the same encoding as the names they are matched with.
    static constexpr std::string_view UICameraActTrackName = "UI相机运动";
    // ModelPoints repeats the texts of its points as literals instead of using these constants, so
    // renaming a point means editing both.
    static constexpr std::string_view Root = "Root";
    static constexpr std::string_view S_Root = "S_Root";
    static constexpr std::string_view S_Center = "S_Center";
    static constexpr std::string_view S_Parry = "S_Parry";
    static constexpr std::string_view S_Health = "S_Health";
    static constexpr std::string_view S_Hit = "S_Hit";
    static constexpr std::string_view S_L_Foot = "S_L_Foot";
    static constexpr std::string_view S_L_Hand = "S_L_Hand";
    static constexpr std::string_view S_R_Foot = "S_R_Foot";
    static constexpr std::string_view S_R_Hand = "S_R_Hand";
    static constexpr std::string_view S_State = "S_State";
    static constexpr std::string_view S_Weapon01 = "S_Weapon01";
    static constexpr std::string_view S_Weapon02 = "S_Weapon02";
    static constexpr std::string_view Point001 = "Point001";
    static constexpr std::string_view Point002 = "Point002";
    static constexpr std::string_view MainCameraPoint = "MainCameraPoint";
    // The value has a capital M that the identifier lacks; comparisons are case-sensitive, so use
    // the constant rather than typing the name.
    static constexpr std::string_view S_Emotion = "S_EMotion";
    // The slash makes this a path: the camera point is a child of Point001, not a node with a
    // slash in its name.
    static constexpr std::string_view SkillCameraPoint = "Point001/skillCameraPoint";
    // Not in ModelPoints, unlike SkillCameraPoint, so both NameExistModelPoints and
    // CanMatchModelPoints answer false for it.
    static constexpr std::string_view CloseCameraUpPoint = "Point002/CloseUpCameraPoint";
    // "Enemy animation". The next names read enemy displacement, enemy displacement animation,
    // enemy rotation and enemy attach-point group; the first is a prefix of none of them, but the
    // second begins the third, so match whole names.
    static constexpr std::string_view EnemyAnimatorName = "敌人动画";
    static constexpr std::string_view EnemyDisplacementImpactName = "敌人位移";
    static constexpr std::string_view EnemyMotionAnimatorName = "敌人位移动画";
    static constexpr std::string_view EnemyRotateName = "敌人旋转";
    static constexpr std::string_view EnemyBoneGroupName = "敌人挂点组";
    static constexpr std::string_view EnemyHookBoneMotionName = "绑定骨骼运动";
    static constexpr std::string_view SkillOverlayName = "技能附加相机";
    static constexpr std::string_view SceneEffectTrackName = "场景附加效果";
    static constexpr std::string_view ApplyUnitMaterialName = "材质替换";
    static constexpr std::string_view AnimatorTrackName = "动画";
    // "Attach-point group". It is also the tail of EnemyBoneGroupName, so a substring search for
    // it would find the enemy group too.
    static constexpr std::string_view BoneGroupName = "挂点组";
    static constexpr std::string_view CameraRigTrackName = "CameraRig";
    static constexpr std::string_view BattleLengtnTrackName = "距离补偿";
    static constexpr std::string_view PostProcessGroupName = "后处理组";
    // "Shake"; the next name, "target shake", contains it, which again calls for whole-name
    // comparison.
    static constexpr std::string_view ImpulseSourceTrackName = "震动";
    static constexpr std::string_view UnitImpulseSourceTrackName = "目标震动";
    static constexpr std::string_view TimeTrackName = "时间倍速";
    // "Group of effects not exported".
    static constexpr std::string_view OtherGroupName = "不导出效果组";
    static constexpr std::string_view OverlayEffectName = "额外效果";
    static constexpr std::string_view OwnMontion = "己方位移";
    // Ends in a slash, so a scene name can be appended directly.
    static constexpr std::string_view preSceneName = "Assets/Res/Scene/";

    // "Nothing selected at present": a text to show, not a name to look up.
    static constexpr std::string_view NoSelect = "当前未选择";
    static constexpr std::string_view OverrideAniamationName = "覆盖敌人动画";
    /// The attach points every model carries (the weapon and emotion points are not among them).
    static const std::vector<std::string>& ModelPoints();

    static bool NameExistModelPoints(std::string_view name);
    // Accepts any part of a point's name, and also the empty text, so true does not mean that a
    // point is called `name`; use NameExistModelPoints for that.
    static bool CanMatchModelPoints(std::string_view name);
    /// The first model point containing `name`, else the empty text.
    static std::string GetMatchedModelPoints(std::string_view name);
    static std::vector<std::string> GetCameraModeNames();
    static std::vector<std::string> GetTargetModeNames();
    static std::vector<std::string> GetHideModeNames();
    static std::vector<std::string> GetSceneModeNames() { return {}; }
    static std::string GetScenePathBySceneName(std::string_view /*sceneName*/) { return {}; }
};

/// Registers the settings as a data class: every instance field but `LastNames`, the editor's
/// own record of the names it last chose.
void RegisterSkillEditorConstType();

}  // namespace stalwyn
