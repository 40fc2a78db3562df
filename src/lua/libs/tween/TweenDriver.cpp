/*
 * Starts and controls animations of scene nodes, materials, cameras and plain values. A typical
 * call checks its node, builds a tween or a sequence, then sets ease, delay and completion
 * callback on it. Target nodes are read once, when the call is made, so a target that moves later
 * is not followed. A dead node either ends the call quietly, giving null or zero where a result is
 * due, or throws through Need, depending on the method. Battle moves are also kept in one shared
 * list so that they can be killed together.
 */
#include "lua/libs/tween/TweenDriver.h"

#include <stdexcept>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn {
namespace {

using tween::Axis;
using tween::Ease;
using tween::EaseFromNumber;
using tween::Sequence;
using NodePtr = TweenDriver::NodePtr;

// Guards the methods that treat a missing node as nothing to do. Need is the strict counterpart,
// for those that report it.
bool Live(const NodePtr& node) { return engine::IsAlive(node); }

// Throws std::invalid_argument with the operation in the text, for example
// "TweenDriver.ChatMoveAnimator: node is null or destroyed". The wording says "node" even when the
// argument tested is the target.
void Need(const NodePtr& node, const char* operation) {
    if (!Live(node))
        throw std::invalid_argument(std::string("TweenDriver.") + operation +
                                    ": node is null or destroyed");
}

// Holds strong references to the sequences started by BattleDOLocalMove. Nothing removes an entry
// when its sequence finishes; entries stay until BattleTweenKill or Reset. The local static is
// created on first use, so it does not depend on initialization order across source files.
std::vector<std::shared_ptr<Sequence>>& BattleTweenList() {
    static std::vector<std::shared_ptr<Sequence>> list;
    return list;
}

/// Raises `call` when present.
tween::Tween::Callback Then(TweenDriver::Call call) {
    // An empty std::function throws when called, so an absent callback becomes a null one instead
    // of a wrapper around nothing.
    if (!call) return nullptr;
    return [call = std::move(call)] { call(); };
}

/// Deactivates the node (when it still exists).
void Deactivate(const std::weak_ptr<engine::Node>& weak) {
    // Two separate conditions are covered: the pointer may have expired, or the object may still
    // be referenced although the engine has destroyed it. Completion callbacks run long after the
    // starting call, so its earlier check no longer counts.
    if (auto n = weak.lock(); engine::IsAlive(n)) n->SetActive(false);
}

// Shared body of the moves that take a Call. The callback is appended as a last step of the
// sequence, so it runs once the move has ended. Callers must have checked the node already.
// `world` selects whether `to` is a world or a parent-relative position.
std::shared_ptr<Sequence> MoveThenCall(const NodePtr& node, Vector3 to, float time,
                                       TweenDriver::Call call, bool world) {
    auto sequence = Sequence::Create();
    auto move = world ? tween::DOMove(node, to, time) : tween::DOLocalMove(node, to, time);
    move->SetEase(Ease::Unset);
    sequence->Append(move);
    if (call) sequence->AppendCallback(std::move(call));
    return sequence;
}

/// Two steps on one sequence, each raising its callback on completion; played at once.
void TwoStep(const tween::Tween::Ptr& one, TweenDriver::Call onecall, const tween::Tween::Ptr& two,
             TweenDriver::Call twocall) {
    auto sequence = Sequence::Create();
    // The callbacks are attached to the single tweens and not to the sequence, which is why the
    // first one fires between the two steps.
    one->OnComplete(Then(std::move(onecall)));
    two->OnComplete(Then(std::move(twocall)));
    sequence->Append(one).Append(two);
    sequence->Play();
}

}  // namespace

// --- moves ---------------------------------------------------------------------------------------

void TweenDriver::DOLocalMoveTo(const NodePtr& node, const NodePtr& target, float duration, int ease) {
    // Here a dead target is ignored just like a dead node, whereas the overload taking a Call
    // throws for either.
    if (!Live(node) || !Live(target)) return;
    tween::DOLocalMove(node, target->localPosition(), duration)->SetEase(EaseFromNumber(ease));
}

void TweenDriver::DOLocalMove(const NodePtr& node, float x, float y, float z, float duration, int ease) {
    if (!Live(node)) return;
    tween::DOLocalMove(node, {x, y, z}, duration)->SetEase(EaseFromNumber(ease));
}

// With autoKill false the tween is meant to outlive its completion, so the caller has to keep the
// returned pointer and end it through Kill. The result is null for a dead node, which Kill, Play,
// Pause, IsActive and IsPlaying accept.
TweenDriver::TweenPtr TweenDriver::DOLocalMove(const NodePtr& node, Vector3 to, float duration,
                                               int ease, bool autoKill) {
    if (!Live(node)) return nullptr;
    auto t = tween::DOLocalMove(node, to, duration);
    t->SetEase(EaseFromNumber(ease)).SetAutoKill(autoKill);
    return t;
}

TweenDriver::SequencePtr TweenDriver::DOLocalMoveTo(const NodePtr& node, const NodePtr& target,
                                                    float time, Call call) {
    // Both checks come before target->localPosition() is read, so a dead target gives a named
    // error instead of a bad access.
    Need(node, "DOLocalMove");
    Need(target, "DOLocalMove");
    return MoveThenCall(node, target->localPosition(), time, std::move(call), false);
}

TweenDriver::SequencePtr TweenDriver::DOLocalMove(const NodePtr& node, float x, float y, float z,
                                                  float time, Call call) {
    Need(node, "DOLocalMove");
    return MoveThenCall(node, {x, y, z}, time, std::move(call), false);
}

// Like DOLocalMove with a Call, but the sequence goes into the battle list instead of to the
// caller, so BattleTweenKill is the way to stop it as part of the group.
void TweenDriver::BattleDOLocalMove(const NodePtr& node, float x, float y, float z, float time,
                                    Call call) {
    Need(node, "BattleDOLocalMove");
    BattleTweenList().push_back(MoveThenCall(node, {x, y, z}, time, std::move(call), false));
}

void TweenDriver::DOMove(const NodePtr& node, float x, float y, float z, float duration, Call call) {
    if (!Live(node)) return;
    MoveThenCall(node, {x, y, z}, duration, std::move(call), true);
}

void TweenDriver::DOMoveTo(const NodePtr& node, const NodePtr& target, float duration) {
    // The node is tested before the target, so a dead node ends the call quietly even when the
    // target is dead too. The target's error appears just for a live node.
    if (!Live(node)) return;
    Need(target, "DOMove");
    MoveThenCall(node, target->position(), duration, nullptr, true);
}

void TweenDriver::DOMoveWithCallback(const NodePtr& node, float x, float y, float z, float duration,
                                     Call callback) {
    if (!Live(node)) return;
    // Hangs the callback on the tween itself, with no sequence around it as in the DOMove overload
    // that takes a Call.
    tween::DOMove(node, {x, y, z}, duration)->SetEase(Ease::Unset).OnComplete(Then(std::move(callback)));
}

void TweenDriver::DOMove(const NodePtr& node, float x, float y, float z, float duration, int ease) {
    if (!Live(node)) return;
    tween::DOLocalMove(node, {x, y, z}, duration)->SetEase(EaseFromNumber(ease));
}

void TweenDriver::DOMoveX(const NodePtr& node, float x, float duration, int ease) {
    if (!Live(node)) return;
    tween::DOMoveAxis(node, Axis::X, x, duration)->SetEase(EaseFromNumber(ease));
}

void TweenDriver::DOLocalMoveX(const NodePtr& node, float x, float duration, int ease) {
    if (!Live(node)) return;
    tween::DOLocalMoveAxis(node, Axis::X, x, duration)->SetEase(EaseFromNumber(ease));
}

TweenDriver::TweenPtr TweenDriver::DOLocalMoveY(const NodePtr& node, float y, float duration, int ease) {
    if (!Live(node)) return nullptr;
    auto t = tween::DOLocalMoveAxis(node, Axis::Y, y, duration);
    t->SetEase(EaseFromNumber(ease));
    return t;
}

void TweenDriver::DOLocalMoveZ(const NodePtr& node, float z, float duration, int ease) {
    if (!Live(node)) return;
    tween::DOLocalMoveAxis(node, Axis::Z, z, duration)->SetEase(EaseFromNumber(ease));
}

void TweenDriver::DOMoveY(const NodePtr& node, float y, float duration, Call callback) {
    if (!Live(node)) return;
    tween::DOMoveAxis(node, Axis::Y, y, duration)->SetEase(Ease::InQuart).OnComplete(Then(std::move(callback)));
}

void TweenDriver::DoMoveZ(const NodePtr& node, float z, float duration, Call callback) {
    if (!Live(node)) return;
    tween::DOLocalMoveAxis(node, Axis::Z, z, duration)
        ->SetEase(Ease::InQuart)
        .OnComplete(Then(std::move(callback)));
}

void TweenDriver::DoLocalMove(const NodePtr& node, float x, float y, float z, float duration,
                              Call callback) {
    if (!Live(node)) return;
    tween::DOLocalMove(node, {x, y, z}, duration)->SetEase(Ease::InQuart).OnComplete(Then(std::move(callback)));
}

void TweenDriver::DOLocalMoveHide(const NodePtr& node, float x, float y, float z, float duration,
                                  bool show) {
    if (!Live(node)) return;
    auto t = tween::DOLocalMove(node, {x, y, z}, duration);
    // With show false the node is switched off when it arrives; with show true it stays active and
    // no callback is set. The weak pointer keeps this callback from extending the node's life.
    if (!show) t->OnComplete([weak = std::weak_ptr<engine::Node>(node)] { Deactivate(weak); });
}

// Moves the parent, not the node passed in; the node just decides whether anything happens, since
// an inactive one ends the call. The goal is fixed at call time: with the parent at local y 10 and
// height 50 it is 60, even if the parent moves during the delay.
void TweenDriver::MoveAddPosY(const NodePtr& node, float height, float time, int ease, float delay) {
    Need(node, "MoveAddPosY");
    if (!node->activeSelf()) return;
    NodePtr parent = node->parentShared();
    if (!parent) return;  // nothing above the node to move
    tween::DOLocalMoveAxis(parent, Axis::Y, parent->localPosition().y + height, time)
        ->SetEase(EaseFromNumber(ease))
        .SetDelay(delay);
}

void TweenDriver::DOPositionFadeIn(const NodePtr& node, Vector3 startValue, float duration) {
    if (!Live(node)) return;
    // startValue is an offset from the resting place, not a position. At (0, 5, 0) with startValue
    // (0, -2, 0) the node jumps to (0, 3, 0) and glides back to (0, 5, 0). The position has to be
    // read before the jump, or the tween would end at the shifted spot.
    const Vector3 p = node->position();
    node->setPosition(p + startValue);
    tween::DOMove(node, p, duration);
}

void TweenDriver::HangUpStartAnimator(const NodePtr& node, float x, float y, float duration) {
    if (!Live(node)) return;
    // Local z is always driven to 0, whatever depth the node had before.
    tween::DOLocalMove(node, {x, y, 0.0f}, duration)->SetEase(Ease::OutCubic);
}

void TweenDriver::HangUpAnimator(const NodePtr& node, const NodePtr& target, float duration,
                                 NodeCall call) {
    if (!Live(node)) return;
    Need(target, "HangUpAnimator");
    auto t = tween::DOLocalPath(node, {target->localPosition()}, duration, 10);
    t->SetEase(Ease::Linear).OnComplete([weak = std::weak_ptr<engine::Node>(node),
                                         target = std::weak_ptr<engine::Node>(target),
                                         call = std::move(call)] {
        // The node is hidden before the callback runs, so the callback already sees it inactive.
        // The target is held weakly and may be gone by then, in which case the callback receives
        // null and must cope with it.
        Deactivate(weak);
        if (call) call(target.lock());
    });
}

void TweenDriver::ChatMoveAnimator(const NodePtr& node, const NodePtr& target, float duration,
                                   float scale) {
    Need(node, "ChatMoveAnimator");
    Need(target, "ChatMoveAnimator");
    // Move and scale are two independent tweens of equal duration, not a sequence, so they run
    // side by side. The scale is uniform on all three axes.
    tween::DOLocalMove(node, target->localPosition(), duration);
    tween::DOScale(node, Vector3(scale), duration);
}

// --- rotations -----------------------------------------------------------------------------------

void TweenDriver::DOLocalRotateTo(const NodePtr& node, const NodePtr& target, float duration, int ease) {
    if (!Live(node)) return;
    Need(target, "DOLocalRotate");
    tween::DOLocalRotate(node, target->localEulerAngles(), duration, tween::RotateMode::Fast)
        ->SetEase(EaseFromNumber(ease));
}

TweenDriver::TweenPtr TweenDriver::DOLocalRotate(const NodePtr& node, float x, float y, float z,
                                                 float duration, int ease) {
    if (!Live(node)) return nullptr;
    // Asks for RotateMode::Beyond360 where DOLocalRotateFast asks for Fast, so the two are not
    // interchangeable for large angles. This one also returns its tween for later control.
    auto t = tween::DOLocalRotate(node, {x, y, z}, duration, tween::RotateMode::Beyond360);
    t->SetEase(EaseFromNumber(ease));
    return t;
}

void TweenDriver::DOLocalRotateFast(const NodePtr& node, float x, float y, float z, float duration,
                                    int ease) {
    if (!Live(node)) return;
    tween::DOLocalRotate(node, {x, y, z}, duration, tween::RotateMode::Fast)->SetEase(EaseFromNumber(ease));
}

void TweenDriver::DORotate(const NodePtr& node, float x, float y, float z, float duration, int ease) {
    if (!Live(node)) return;
    tween::DORotate(node, {x, y, z}, duration, tween::RotateMode::Fast)->SetEase(EaseFromNumber(ease));
}

// Each step lasts the full duration, so the flip takes twice that. With oney 90, twoy 0 and
// duration 0.2, onecall runs at 0.2, when the node is edge-on, and twocall at 0.4. That makes
// onecall the place to swap what the node shows.
void TweenDriver::FlipAnimator(const NodePtr& node, float oney, float twoy, float duration,
                               Call onecall, Call twocall) {
    if (!Live(node)) return;
    TwoStep(tween::DOLocalRotate(node, {0, oney, 0}, duration), std::move(onecall),
            tween::DOLocalRotate(node, {0, twoy, 0}, duration), std::move(twocall));
}

void TweenDriver::Shake(const NodePtr& node) {
    if (!Live(node)) return;
    tween::DOShakeRotation(node, 1.0f, Vector3(10.0f), 10, 180.0f, false)
        ->SetLoops(1, tween::LoopType::Incremental);
}

// --- scales --------------------------------------------------------------------------------------

void TweenDriver::DOScaleTo(const NodePtr& node, const NodePtr& target, float duration) {
    if (!Live(node)) return;
    Need(target, "DOScale");
    tween::DOScale(node, target->localScale(), duration);
}

void TweenDriver::DOScale(const NodePtr& node, float endValue, float duration) {
    if (!Live(node)) return;
    tween::DOScale(node, Vector3(endValue), duration);
}

void TweenDriver::DOScale(const NodePtr& node, float startValue, float endValue, float duration) {
    if (!Live(node)) return;
    // The start scale is set at once, so the node jumps to it regardless of its current size,
    // unlike the overload with just an end value.
    node->setLocalScale(Vector3(startValue));
    tween::DOScale(node, Vector3(endValue), duration);
}

void TweenDriver::DOScale(const NodePtr& node, float x, float y, float z, float duration, float delay) {
    if (!Live(node)) return;
    // Scale becomes zero immediately, before the delay is counted, so the node stays invisible
    // while it waits. Setting it when the delay ends would show the node at its old size first.
    node->setLocalScale(Vector3(0.0f));
    tween::DOScale(node, {x, y, z}, duration)->SetDelay(delay);
}

void TweenDriver::DOScaleX(const NodePtr& node, float x, float duration, float delay) {
    if (!Live(node)) return;
    tween::DOScaleAxis(node, Axis::X, x, duration)->SetDelay(delay);
}

void TweenDriver::FlipDOScaleX(const NodePtr& node, float onescale, float twoscale, float duration,
                               Call onecall, Call twocall) {
    if (!Live(node)) return;
    // Same timing as FlipAnimator, done by width: a onescale of 0 and twoscale of 1 squeezes the
    // node flat, runs onecall, then opens it again.
    TwoStep(tween::DOScaleAxis(node, Axis::X, onescale, duration), std::move(onecall),
            tween::DOScaleAxis(node, Axis::X, twoscale, duration), std::move(twocall));
}

void TweenDriver::DOScaleSmall(const NodePtr& node, float x, float y, float z, float duration) {
    if (!Live(node)) return;
    // Starts from full size whatever the scale was, then goes to the given one. DOAnimationScale
    // makes the same tween without this reset.
    node->setLocalScale(Vector3(1.0f));
    tween::DOScale(node, {x, y, z}, duration);
}

void TweenDriver::DOScaleToNormal(const NodePtr& node, float x, float y, float z, float duration) {
    if (!Live(node)) return;
    // Here x, y and z are the starting scale and the end is fixed at 1, the reverse of
    // DOScaleSmall.
    node->setLocalScale({x, y, z});
    tween::DOScale(node, Vector3(1.0f), duration)->SetEase(Ease::InSine);
}

void TweenDriver::DOAnimationScale(const NodePtr& node, float x, float y, float z, float duration) {
    if (!Live(node)) return;
    tween::DOScale(node, {x, y, z}, duration);
}

void TweenDriver::DOScaleCallBack(const NodePtr& node, float scale, float time, int ease) {
    Need(node, "DOScaleCallBack");
    tween::DOScale(node, Vector3(scale), time)
        ->SetEase(EaseFromNumber(ease))
        .OnComplete([weak = std::weak_ptr<engine::Node>(node)] {
            if (auto n = weak.lock(); engine::IsAlive(n)) {
                // Hides first and restores the scale second, so the return to full size is never
                // seen. Without the restore, the next activation would show the node at the
                // shrunken scale.
                n->SetActive(false);
                n->setLocalScale(Vector3(1.0f));
            }
        });
}

void TweenDriver::DoDelayScale(const NodePtr& node, float targetScale, float time, float delay, int ease) {
    if (!Live(node)) return;
    tween::DOScale(node, Vector3(targetScale), time)->SetDelay(delay).SetEase(EaseFromNumber(ease));
}

void TweenDriver::DoScaleY(const NodePtr& node, float targetScale, float time, float delay) {
    if (!Live(node)) return;
    tween::DOScaleAxis(node, Axis::Y, targetScale, time)->SetDelay(delay);
}

void TweenDriver::ScaleAnimator(const NodePtr& node, float big, float bigTime, float small,
                                float smallTime) {
    Need(node, "ScaleAnimator");
    // The second tween is created only when the first completes, so it starts from the big scale.
    // With bigTime 0.1 and smallTime 0.2 the whole effect lasts 0.3. The node is checked again
    // because it can be destroyed during the first part.
    tween::DOScale(node, Vector3(big), bigTime)
        ->OnComplete([weak = std::weak_ptr<engine::Node>(node), small, smallTime] {
            if (auto n = weak.lock(); engine::IsAlive(n)) tween::DOScale(n, Vector3(small), smallTime);
        });
}

// --- composites and control ----------------------------------------------------------------------

float TweenDriver::DOOtherShipFastDisappear(const NodePtr& node, float offset, float offsetZ,
                                            float duration, float durationZ, int ease) {
    if (!Live(node)) return 0.0f;
    const Vector3 p = node->position();
    const Ease e = EaseFromNumber(ease);
    // Builds one eased single-axis move. The captures are by reference, which is fine because step
    // is used only inside this call.
    auto step = [&](Axis axis, float to, float d) {
        auto t = tween::DOLocalMoveAxis(node, axis, to, d);
        t->SetEase(e);
        return t;
    };
    auto seq = Sequence::Create();
    seq->Append(step(Axis::X, p.x - offset, duration));
    // Each round visits the four corners around p: (+,+), (+,-), (-,-) and (-,+) in x and y.
    // Append starts a new step and Join runs its tween alongside it, so swapping them would change
    // the timing. One axis per step may already be at its goal and simply holds there.
    for (int i = 0; i < 3; ++i) {
        seq->Append(step(Axis::Y, p.y + offset, duration)).Join(step(Axis::X, p.x + offset, duration));
        seq->Append(step(Axis::X, p.x + offset, duration)).Join(step(Axis::Y, p.y - offset, duration));
        seq->Append(step(Axis::X, p.x - offset, duration)).Join(step(Axis::Y, p.y - offset, duration));
        seq->Append(step(Axis::X, p.x - offset, duration)).Join(step(Axis::Y, p.y + offset, duration));
    }
    seq->Append(step(Axis::X, p.x + offset, duration));
    auto vanish = tween::DOScale(node, Vector3(0.0f), durationZ);
    vanish->SetEase(e);
    // The move in z and the shrink to zero share one step and one duration, so they end together.
    seq->Append(step(Axis::Z, p.z + offsetZ, durationZ)).Join(vanish);
    seq->Play();
    // Length of the sequence, for callers that need to wait: one opening step, 3 rounds of 4 and
    // one closing step make 14, plus the final step. With duration 0.1 and durationZ 0.5 the
    // result is 1.9. Adding or removing a step means changing the 14.
    return 14.0f * duration + durationZ;
}

TweenDriver::SequencePtr TweenDriver::DOObjectTweens(const NodePtr& node, Vector3 newPosition,
                                                     Vector3 newScale, float duration, Call call,
                                                     int ease, float /*delay: has no effect*/) {
    if (!Live(node)) return nullptr;
    const Ease e = EaseFromNumber(ease);
    auto move = tween::DOMove(node, newPosition, duration);
    move->SetEase(e);
    auto scale = tween::DOScale(node, newScale, duration);
    scale->SetEase(e);
    auto seq = Sequence::Create();
    seq->Append(move).Join(scale);
    // Set on the sequence, so it fires once, after both the move and the scale are done.
    seq->OnComplete(Then(std::move(call)));
    return seq;
}

void TweenDriver::DOKill(const NodePtr& node) {
    // Quiet for a dead node, which makes it usable in cleanup code that may run late.
    if (!Live(node)) return;
    tween::TweenManager::Get().KillByTarget(node.get());
}

void TweenDriver::KillAll() { tween::TweenManager::Get().KillAll(); }

// Null is accepted because the methods that return a tween give null for a dead node; scripts can
// pass that result straight on.
void TweenDriver::Kill(const TweenPtr& tween) {
    if (tween) tween->Kill();
}

void TweenDriver::Play(const TweenPtr& tween) {
    if (tween) tween->Play();
}

void TweenDriver::Pause(const TweenPtr& tween) {
    if (tween) tween->Pause();
}

bool TweenDriver::IsActive(const TweenPtr& tween) { return tween && tween->IsActive(); }

bool TweenDriver::IsPlaying(const TweenPtr& tween) { return tween && tween->IsPlaying(); }

bool TweenDriver::IsTweening(const NodePtr& node, bool playing) {
    Need(node, "IsTweening");
    return tween::TweenManager::Get().IsTweening(node.get(), playing);
}

void TweenDriver::BattleTweenKill() {
    // The list is moved into a local and the shared one emptied before anything is killed. If a
    // kill led to another BattleDOLocalMove, the new entry would go into the shared list without
    // disturbing this loop.
    auto list = std::move(BattleTweenList());
    BattleTweenList().clear();
    for (auto& sequence : list) sequence->Kill();
}

// Counts the sequences held, including those that have already finished, not just the ones still
// running.
size_t TweenDriver::battleTweenCount() { return BattleTweenList().size(); }

// Drops the references without killing anything. A sequence still running at that point can no
// longer be reached by BattleTweenKill.
void TweenDriver::Reset() { BattleTweenList().clear(); }

// --- values, material, camera --------------------------------------------------------------------

TweenDriver::TweenPtr TweenDriver::TweenToValue(float from, float to, float time,
                                                UpdateValueTween updateCall,
                                                UpdateValueTween endCall, int ease, float delay) {
    // The running value lives on the heap because the getter, the setter and the update callback
    // all share it after this function has returned. A local variable would be gone by the first
    // update.
    auto current = std::make_shared<float>(from);
    auto t = tween::To([current] { return *current; }, [current](float v) { *current = v; }, to, time);
    t->SetDelay(delay);
    tween::TweenManager::setTimeScale(1.0f);
    t->SetEase(EaseFromNumber(ease));
    if (updateCall) t->OnUpdate([current, updateCall] { updateCall(*current); });
    // Passes the requested end value instead of the running one, so the final call receives
    // exactly `to`, free of interpolation rounding.
    if (endCall) t->OnComplete([to, endCall] { endCall(to); });
    return t;
}

TweenDriver::TweenPtr TweenDriver::TweenToValue(Vector3 from, Vector3 to, float time,
                                                UpdateVectorTween updateCall,
                                                UpdateVectorTween endCall, int ease, float delay) {
    // Same scheme as the float overload, with one shared vector so the three components advance
    // together.
    auto current = std::make_shared<Vector3>(from);
    auto t = tween::To([current] { return *current; }, [current](Vector3 v) { *current = v; }, to, time);
    t->SetDelay(delay);
    tween::TweenManager::setTimeScale(1.0f);
    t->SetEase(EaseFromNumber(ease));
    if (updateCall) t->OnUpdate([current, updateCall] { updateCall(*current); });
    if (endCall) t->OnComplete([to, endCall] { endCall(to); });
    return t;
}

// Drives the node's uniform scale from init to end at constant speed: from 0 to 2 over 1 second,
// the scale is 1 at the halfway point. The scale is first written by the setter, not by this call
// itself.
void TweenDriver::PSTweenToValue(const NodePtr& node, float init, float end, float time) {
    auto current = std::make_shared<float>(init);
    std::weak_ptr<engine::Node> weak = node;
    tween::To([current] { return *current; },
              [current, weak](float v) {
                  *current = v;
                  if (auto n = weak.lock()) n->setLocalScale(Vector3(v));
              },
              end, time, node)
        ->SetEase(Ease::Linear);
}

void TweenDriver::DOFloat(const std::shared_ptr<render::Material>& material, float endValue,
                          const std::string& property, float duration) {
    // A dead material is ignored, while DOFieldOfView throws for a dead camera.
    if (!engine::IsAlive(material)) return;
    tween::DOFloat(material, property, endValue, duration);
}

void TweenDriver::DOFieldOfView(const std::shared_ptr<engine::Camera>& camera, float endValue,
                                float duration) {
    if (!engine::IsAlive(camera))
        throw std::invalid_argument("TweenDriver.DOFieldOfView: camera is null or destroyed");
    tween::DOFieldOfView(camera, endValue, duration);
}

void TweenDriver::DOVirtualCameraFov(const std::shared_ptr<engine::Node>& node, float endValue, float duration) {
    if (!node) throw std::invalid_argument("the node is null");
    auto camera = node->GetComponent<vcam::CameraRigVirtualCamera>();
    // A node without the camera component is no error and nothing is started; a null node throws.
    if (!camera) return;
    std::weak_ptr<vcam::CameraRigVirtualCamera> w = camera;
    // The lens is reached through a weak pointer on each access. If the camera has gone, the
    // getter yields 0 and the setter does nothing, so a late update cannot touch a freed
    // component.
    tween::To([w] { auto c = w.lock(); return c ? c->m_Lens.FieldOfView : 0.0f; },
              [w](float v) { if (auto c = w.lock()) c->m_Lens.FieldOfView = v; }, endValue, duration, camera)
        ->SetTarget(camera);
}

}  // namespace stalwyn
