/*
 * Describes the role table and its items to the reflection layer by pairing names with member
 * pointers.
 */
#include "sequences/skill/dialogue/DialogueRoleDatabase.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn {

void RegisterDialogueRoleDatabaseType() {
    using I = DialogueRoleItem;
    reflect::Record<I>("DialogueRoleItem")
        .Field("roleId", &I::roleId)
        .Field("displayName", &I::displayName)
        .Field("nameLangId", &I::nameLangId)
        .Field("bindStoryUnitId", &I::bindStoryUnitId)
        .Field("shoulderPointPos", &I::shoulderPointPos)
        .Field("shoulderPointRot", &I::shoulderPointRot);
    // The list is an optional, so it can be missing as well as empty; EnsureData turns the first
    // case into the second.
    reflect::Class<DialogueRoleDatabase>("DialogueRoleDatabase")
        .Base<engine::ScriptableObject>()
        .Field("roles", &DialogueRoleDatabase::roles);
}

}  // namespace stalwyn
