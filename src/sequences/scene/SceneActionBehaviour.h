#pragma once
// Base of every scene action: a component that does one visible thing to its own node when played
// and undoes it when stopped. A SceneActionController on the scene root plays and stops the
// actions by group and keeps their running flags.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn {

class SceneActionController;

class SceneActionBehaviour : public engine::Component {
public:
    /// The group ids the action is meant for (authoring data; the controller does not read it).
    std::vector<int> GroupIds{1};

    virtual std::string FunctionDescription() const { return "场景动作"; }
    virtual void Init() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;

    bool IsRunning() const { return isRunning_; }
    void SetRunning(bool running) { isRunning_ = running; }
    /// The owning controller, or null until bound (or once it is gone).
    std::shared_ptr<SceneActionController> ActionController() const;
    void SetController(const std::shared_ptr<SceneActionController>& controller) { controller_ = controller; }

    struct GroupOption {
        int value;
        std::string label;
    };
    /// The authoring tools' choice of the conventional groups.
    static std::vector<GroupOption> GetGroupIdDropdown();

protected:
    explicit SceneActionBehaviour(std::string name) : Component(std::move(name)) {}

private:
    bool isRunning_ = false;
    std::weak_ptr<SceneActionController> controller_;
};

/// Registers the abstract base for content (`GroupIds`).
void RegisterSceneActionBehaviourType();

}  // namespace stalwyn
