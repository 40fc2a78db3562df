#pragma once
// The skill editor's preview squad: up to six placeholder units in two rows of three, index 1
// (front middle) being the default target. Target modes raise the units a skill reaches and
// lower the others; the unit-motion tracks move units only through RoleUnitVO's positions. In
// edit mode the squad scrubs every unit but the target through a clip.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "sequences/skill/units/ClipScrub.h"

namespace stalwyn::engine {
class AnimationClip;
class Animator;
}  // namespace stalwyn::engine

namespace stalwyn {

class RoleUnitVO {
public:
    std::shared_ptr<engine::Node> Go;
    Vector3 InitPos{0.0f};
    /// The unit's clip graph while the squad scrubs it.
    ClipScrub scrub;
    bool IsHookPos = false;

    Vector3 Pos() const;
    /// Only while the unit is up: base + offsets + v (only the hook offset when IsHookPos; the
    /// vertical offsets never take the unit below its base).
    void SetPos(Vector3 v);
    Vector3 MovePos() const { return _movePos; }
    void SetMovePos(Vector3 offset);
    Vector3 HookPos() const { return _hookPos; }
    void SetHookPos(Vector3 offset);
    /// The inverse of the parent's world rotation; identity without a parent.
    Quaternion Rot() const;
    void SetRot(Quaternion rotation);
    /// Go's animator, looked up once.
    engine::Animator* Ani();
    bool UpBattle() const { return _isUpBattle; }
    void SetUpBattle(bool up);

private:
    Vector3 _movePos{0.0f};
    Vector3 _hookPos{0.0f};
    std::weak_ptr<engine::Animator> _animator;
    bool _animatorLooked = false;
    bool _isUpBattle = false;
};

class RoleUnitControl : public engine::Component {
public:
    RoleUnitControl() : Component("RoleUnitControl") {}

    static constexpr float UnitDistance = 2.0f;
    static constexpr std::array<Vector3, 6> INIT_POS{Vector3(2, 0, 0),  Vector3(0, 0, 0),  Vector3(-2, 0, 0),
                                                     Vector3(2, 0, -2), Vector3(0, 0, -2), Vector3(-2, 0, -2)};
    static constexpr Vector3 DEF_ROT{0.0f, 0.0f, 0.0f};
    static constexpr int _defTargetIndex = 1;

    /// Units in the order they were added; the shared records stay put as the list grows.
    std::vector<std::shared_ptr<RoleUnitVO>> UnitList;

    int Count() const { return static_cast<int>(UnitList.size()); }
    int DefTargetIndex() const { return _defTargetIndex; }
    void AddUnit(const std::shared_ptr<engine::Node>& node);
    std::shared_ptr<RoleUnitVO> Contains(const engine::Node* node) const;
    bool IsUnableRun() const { return UnitList.size() < 2; }
    std::shared_ptr<engine::Node> GetDefTarget() const;
    /// The nodes of the units that are up; none when unable to run.
    std::optional<std::vector<std::shared_ptr<engine::Node>>> GetSelectAllTarget() const;
    /// -1 stands for the default target.
    std::shared_ptr<RoleUnitVO> GetUnit(int index) const;
    void ExecuteUnitAct(const std::function<void(RoleUnitVO&)>& action) const;
    void ExecuteGoAct(const std::function<void(engine::Node&)>& action) const;
    /// Edit mode only.
    void UpdateAni(const std::shared_ptr<engine::AnimationClip>& clip, double playTime, bool footIK, float timeScale);
    void ResetAni();
    /// Modes of SkillEditorConst::TargetMode; std::out_of_range ("targetMode") for others,
    /// after every unit was raised.
    void SelectTargetMode(int targetMode);
    void NoTargetMode();
    void ClearCache();

    std::shared_ptr<engine::AnimationClip> _animationClip;
    double _clipPlayTime = -1.0;
};

/// Registers the squad component for content (no fields: its units come from the editor host).
void RegisterRoleUnitControlType();

}  // namespace stalwyn
