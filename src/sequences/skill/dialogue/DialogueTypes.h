#pragma once
// The dialogue editor's enums. None has a 0 member; a value that is no member (an old or broken
// asset) is repaired by the normalising operations of the records that hold it.
namespace stalwyn {

enum class DialogueActorTemplateType { Hero = 1, Monster = 2, Artifact = 3 };
enum class DialogueEventType { Camera = 1, Hide = 2, LookAt = 3, Sound = 4, Action = 5, Light = 6, BlackScreen = 7,
                               Effect = 8, FillLight = 9 };
enum class DialogueEffectMountType { Actor = 1, Scene = 2 };
enum class DialogueCameraSwitchType { Cut = 1, EaseInOut = 2, EaseIn = 3, EaseOut = 4, HardIn = 5, HardOut = 6,
                                      Linear = 7 };

inline bool IsDefined(DialogueCameraSwitchType t) {
    return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 7;
}
inline bool IsDefined(DialogueEffectMountType t) {
    return t == DialogueEffectMountType::Actor || t == DialogueEffectMountType::Scene;
}

/// Registers the four enumerations for content, by name or by number.
void RegisterDialogueEnumTypes();

}  // namespace stalwyn
