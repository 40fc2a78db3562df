/*
 * Keeps the squad's units, places them, raises or lowers them and scrubs their animations. A
 * unit's index in UnitList fixes its start position, whether it is the default target and which
 * target modes keep it up. Units start down, and their offsets reach the node only while they are
 * up. Target queries, batch actions and scrubbing do nothing until two units exist.
 */
#include "sequences/skill/units/RoleUnitControl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "character/effects/CharacterEffect.h"
#include "platform/anim/Animator.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

Vector3 RoleUnitVO::Pos() const { return Go->localPosition(); }

void RoleUnitVO::SetPos(Vector3 v) {
    if (!_isUpBattle) return;
    // The move offset is left out here, and the vertical offset is not limited.
    if (IsHookPos) {
        Go->setLocalPosition(v + InitPos + _hookPos);
        return;
    }
    // Only the sum of the two vertical offsets is limited: hook -1 and move 0.4 count as 0, while
    // v.y is added in full and may still lower the unit.
    Go->setLocalPosition({v.x + InitPos.x + _hookPos.x + _movePos.x,
                          v.y + InitPos.y + std::max(_hookPos.y + _movePos.y, 0.0f),
                          v.z + InitPos.z + _hookPos.z + _movePos.z});
}

// The offset is stored even while the unit is down, but raising the unit does not apply it; the
// next SetPos does. The zero passed on replaces any v given earlier.
void RoleUnitVO::SetMovePos(Vector3 offset) {
    _movePos = offset;
    SetPos(Vector3(0.0f));
}

void RoleUnitVO::SetHookPos(Vector3 offset) {
    _hookPos = offset;
    SetPos(Vector3(0.0f));
}

// This is not Go's current rotation. Used as its local rotation, it cancels the parent's turn and
// leaves the unit unrotated in the world.
Quaternion RoleUnitVO::Rot() const {
    const engine::Node* parent = Go->parent();
    return parent ? glm::inverse(parent->rotation()) : math::Identity();
}

void RoleUnitVO::SetRot(Quaternion rotation) { Go->setLocalRotation(rotation); }

engine::Animator* RoleUnitVO::Ani() {
    if (!_animatorLooked) {
        // Set before the lookup, so a failed one counts too and an animator added later is not
        // found.
        _animatorLooked = true;
        _animator = Go->GetComponent<engine::Animator>();
    }
    return _animator.lock().get();
}

void RoleUnitVO::SetUpBattle(bool up) {
    _isUpBattle = up;
    Go->SetActive(up);
}

void RoleUnitControl::AddUnit(const std::shared_ptr<engine::Node>& node) {
    if (!node || Contains(node.get())) return;
    // The list size is the index into INIT_POS, so that table sets the limit. The third unit, for
    // example, gets index 2 and starts at (-2, 0, 0).
    if (UnitList.size() >= INIT_POS.size()) {
        engine::Console::LogError("添加新单位失败，队伍数量超了，最多6个人！");
        return;
    }
    auto unit = std::make_shared<RoleUnitVO>();
    unit->Go = node;
    unit->InitPos = INIT_POS[UnitList.size()];
    node->setLocalPosition(unit->InitPos);
    node->setLocalEulerAngles(DEF_ROT);
    UnitList.push_back(std::move(unit));
}

std::shared_ptr<RoleUnitVO> RoleUnitControl::Contains(const engine::Node* node) const {
    for (const auto& unit : UnitList)
        if (unit->Go.get() == node) return unit;
    return nullptr;
}

std::shared_ptr<engine::Node> RoleUnitControl::GetDefTarget() const {
    // At least two units guarantee that index 1 exists.
    if (IsUnableRun()) return nullptr;
    return UnitList[_defTargetIndex]->Go;
}

// No value means too few units; an empty list means that none of them is up.
std::optional<std::vector<std::shared_ptr<engine::Node>>> RoleUnitControl::GetSelectAllTarget() const {
    if (IsUnableRun()) return std::nullopt;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    for (const auto& unit : UnitList)
        if (unit->UpBattle()) nodes.push_back(unit->Go);
    return nodes;
}

std::shared_ptr<RoleUnitVO> RoleUnitControl::GetUnit(int index) const {
    if (index == -1) index = _defTargetIndex;
    // With a single unit even index 0 gives null.
    if (index < 0 || index >= Count() || IsUnableRun()) return nullptr;
    return UnitList[static_cast<size_t>(index)];
}

void RoleUnitControl::ExecuteUnitAct(const std::function<void(RoleUnitVO&)>& action) const {
    if (IsUnableRun()) return;
    for (const auto& unit : UnitList) action(*unit);
}

void RoleUnitControl::ExecuteGoAct(const std::function<void(engine::Node&)>& action) const {
    if (IsUnableRun()) return;
    for (const auto& unit : UnitList) action(*unit->Go);
}

void RoleUnitControl::UpdateAni(const std::shared_ptr<engine::AnimationClip>& clip, double playTime, bool footIK,
                                float timeScale) {
    if (engine::Application::isPlaying() || IsUnableRun()) return;
    const bool clipChanged = clip != _animationClip;
    if (!clipChanged && std::fabs(playTime - _clipPlayTime) < 0.0001) return;
    for (size_t i = 0; i < UnitList.size(); ++i) {
        // The default target is never posed here.
        if (static_cast<int>(i) == _defTargetIndex) continue;
        RoleUnitVO& unit = *UnitList[i];
        engine::Animator* animator = unit.Ani();
        if (animator == nullptr) continue;  // nothing to pose
        unit.scrub.Apply(animator, clip, clipChanged, playTime, footIK, timeScale);
    }
    // Remembered for the whole squad, so a unit added later is posed only once the clip or time
    // changes.
    _animationClip = clip;
    _clipPlayTime = playTime;
}

void RoleUnitControl::ResetAni() {
    if (!_animationClip) return;
    _animationClip.reset();
    // The next clip differs from the null one and so gets applied whatever time is kept here.
    _clipPlayTime = 0.0;
    for (const auto& unit : UnitList) unit->scrub.Destroy();
}

void RoleUnitControl::SelectTargetMode(int targetMode) {
    if (IsUnableRun()) return;
    // An earlier mode may have lowered units, and keepOnly can only lower more, so all are raised
    // first.
    for (const auto& unit : UnitList) unit->SetUpBattle(true);
    auto keepOnly = [this](auto keep) {
        for (size_t i = 0; i < UnitList.size(); ++i)
            if (!keep(i)) UnitList[i]->SetUpBattle(false);
    };
    switch (targetMode) {
        case 2:
        case 4:
        // Indices 0 to 2 are the row at z = 0.
        case 5: keepOnly([](size_t i) { return i < 3; }); break;
        // Indices 1 and 4 share x = 0, the middle of each row.
        case 3: keepOnly([](size_t i) { return i == 1 || i == 4; }); break;
        case 9: break;
        case 1:
        case 6:
        case 7:
        // Only the default target stays up.
        case 8: keepOnly([](size_t i) { return i == 1; }); break;
        default: throw std::out_of_range("targetMode");
    }
}

void RoleUnitControl::NoTargetMode() {
    // Works with fewer than two units as well.
    for (const auto& unit : UnitList) unit->SetUpBattle(false);
}

void RoleUnitControl::ClearCache() {
    for (const auto& unit : UnitList) (void)unit->Go->GetComponent<CharacterEffect>();
}

void RegisterRoleUnitControlType() {
    // The squad's units are added by the editor host; content places the squad node only.
    reflect::Class<RoleUnitControl>("RoleUnitControl").Base<engine::Component>();
}

}  // namespace stalwyn
