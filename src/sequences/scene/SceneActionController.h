#pragma once
// The scene root's scene actions in numbered groups: 0 is the disabled group, 1 the default group
// played when the scene starts, 5 the actions that darken the scene with a skill. The scripts play,
// stop and switch groups through SceneActionLuaTool. A group id no group has, and empty action
// entries, are ignored.
#include <map>
#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace stalwyn {

class SceneActionBehaviour;

struct SceneActionGroup {
    using ContentRecord = void;
    int groupId = 1;
    std::vector<std::shared_ptr<SceneActionBehaviour>> actionList;
};

class SceneActionController : public engine::Component {
public:
    SceneActionController() : Component("SceneActionController") {}

    std::vector<SceneActionGroup> actionGroupTriggers;
    int defaultPlayGroupId = 1;
    /// Played actions' animators and particle systems run on unscaled time.
    bool ignoreTimeScale = true;

    /// Plays every action of the group; false when no group has the id.
    bool Play(int groupId);
    /// Stops the group's running actions (forgetting it when it is the remembered group); false
    /// when no group has the id.
    bool Stop(int groupId);
    /// Switches the remembered group to this one: false when it is already the remembered group
    /// or no group has the id; otherwise stops the remembered group and plays this one.
    bool PlayOne(int groupId);
    /// Stops the actions of every group; with force also those not marked running.
    void StopAll(bool force);
    /// The first group with the id, or null.
    SceneActionGroup* GetGroup(int groupId);
    void PlayAction(const std::shared_ptr<SceneActionBehaviour>& action);
    void StopAction(const std::shared_ptr<SceneActionBehaviour>& action, bool force);
    void BindController();
    void InitAllAction();
    void ApplyIgnoreTimeScale(engine::Node& node);
    void RestoreTimeScaleMode();

    int oldPlayGroupId() const { return _oldPlayGroupId; }
    void ForgetPlayedGroup() { _oldPlayGroupId = 0; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _oldPlayGroupId = 0;
    std::map<std::weak_ptr<engine::Animator>, engine::AnimatorUpdateMode, std::owner_less<>> _animatorUpdateModes;
    std::map<std::weak_ptr<engine::ParticleSystem>, bool, std::owner_less<>> _particleUseUnscaledTimes;
};

/// Registers the controller and its group record for content.
void RegisterSceneActionControllerType();

}  // namespace stalwyn
