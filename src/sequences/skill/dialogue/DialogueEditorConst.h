/*
 * Gathers the fixed paths, node names and slot limit as compile-time constants, plus one helper
 * that builds a slot's node name from the shared prefix. The struct holds no state and is used
 * through its static members. Its file paths come in two families, those beginning with Assets/
 * and those beginning with luacode/.
 */
#pragma once
// The dialogue editor's constants: where it keeps its scene, configurations and Lua output, the
// story nodes it drives, and the formation limits. Slots are numbered from 1.
#include <string>
#include <string_view>

namespace stalwyn {

struct DialogueEditorConst {
    static constexpr std::string_view DialogueEditorScenePath = "Assets/SkillEditor/DialogueEditor/DialogueEditorScene.scene";
    static constexpr std::string_view DialogueEditorSceneName = "DialogueEditorScene";
    static constexpr std::string_view FormationConfigPath = "Assets/SkillEditor/DialogueEditor/Configs/Formations";
    static constexpr std::string_view CameraConfigPath = "Assets/SkillEditor/DialogueEditor/Configs/Cameras";
    static constexpr std::string_view DialogueConfigPath = "Assets/SkillEditor/DialogueEditor/Configs/Dialogs";
    // Names the asset file itself, whereas the three Configs constants above name folders.
    static constexpr std::string_view DialogueRoleDbAssetPath =
        "Assets/SkillEditor/DialogueEditor/Configs/DialogueRoleDatabase.asset";
    // The Lua paths have no leading slash, so a caller that joins one to a root supplies the
    // separator.
    static constexpr std::string_view StoryUnitLuaRelativePath = "luacode/app/config/config/cfg_storyUnit.lua";
    static constexpr std::string_view AnimationUnitLuaRelativePath = "luacode/app/config/config/cfg_animationUnit.lua";
    static constexpr std::string_view AnimationCommonLuaRelativePath = "luacode/app/config/config/cfg_animationCommon.lua";
    static constexpr std::string_view AnimationOverlayLuaRelativePath = "luacode/app/config/config/cfg_animationOverlay.lua";
    static constexpr std::string_view SceneLuaRelativePath = "luacode/app/config/config/cfg_scene.lua";
    static constexpr std::string_view DialogueLuaOutputDirectory = "luacode/app/config/dialogue";
    static constexpr std::string_view CameraTemplateSourcePath = "Assets/SkillEditor/DialogueEditor/Templates/VcamUp.template";
    static constexpr std::string_view CameraTemplateOutputFolder = "Assets/Arts/Story/DialogueRes";
    static constexpr std::string_view EntitiesNodePath = "StoryRoot/Entities";
    static constexpr std::string_view VcamNodePath = "StoryRoot/VcamUp/Vcam";
    // DialogueFormationTemplate::EnsureSlotCount pads or cuts a formation to this number, so
    // lowering it drops trailing slots and raising it appends hero slots.
    static constexpr int MaxActorCount = 6;
    static constexpr std::string_view FormationPointPrefix = "FormationPoint_";
    static constexpr std::string_view PreviewModelNodeName = "PreviewModel";
    static constexpr std::string_view ShoulderPointName = "ShoulderPoint1";

    /// "FormationPoint_" followed by the slot number in decimal.
    static std::string GetFormationPointName(int slotIndex) {
        // The view is turned into a std::string first so that + can append the digits. Slot 3
        // gives "FormationPoint_3"; keeping the number in range is up to the caller.
        return std::string(FormationPointPrefix) + std::to_string(slotIndex);
    }
};

}  // namespace stalwyn
