#pragma once
// A group of environment drivers below a scene's environment root: at most one driver of each
// kind (the first of its kind on the region's node), and the show/hide controller that follows
// them.
#include <array>
#include <functional>
#include <memory>

#include "environment/core/BaseEnvironment.h"
#include "environment/core/ShowHideController.h"

namespace stalwyn::environment {

class EnvironmentRegion : public engine::Component {
public:
    EnvironmentRegion();

    ShowHideController showHideController;

    /// Ignored for null, a kind outside the table or a filled slot; otherwise the show/hide
    /// controller follows the driver's changes and the driver takes its kind's slot.
    void AddDriver(const std::shared_ptr<BaseEnvironment>& driver);
    /// Ignored unless the driver holds its kind's slot.
    void RemoveDriver(const std::shared_ptr<BaseEnvironment>& driver);
    /// Every live driver, by ascending kind.
    void DoInit();
    void DoEnable(BaseEnvironment::FadeCallback callback, const EnvArgs& args);
    void DoUpdate(float deltaTime);
    /// Every live driver's DoDestroy, by ascending kind; a throwing one is reported and the
    /// others are still destroyed.
    void DoDestroy();
    void ForeachEnvir(const std::function<void(BaseEnvironment&)>& action);
    void EnvirDo(EnvironmentType type, const std::function<void(BaseEnvironment&)>& action);
    float GetFadingFactor(EnvironmentType type) const;
    void OnUpdate() { showHideController.OnUpdate(); }

    /// The live driver of a kind, or null.
    std::shared_ptr<BaseEnvironment> Driver(EnvironmentType type) const;

    /// Walks the live drivers by ascending kind without allocating.
    template <class Fn>
    void ForEachDriver(Fn&& fn) {
        for (auto& slot : m_Drivers)
            if (auto d = slot.lock(); d && d->IsAlive()) fn(*d);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<std::weak_ptr<BaseEnvironment>, static_cast<size_t>(EnvironmentType::Count)> m_Drivers;
    /// The show/hide controller's handler of driver changes (one identity for adding and removing).
    SafeAction<BaseEnvironment*>::Handler chgHandler_;
};

void RegisterEnvironmentRegionType();

}  // namespace stalwyn::environment
