#pragma once
// The scripts' tween library over the engine's tweens: moves, turns, scales and shakes of scene
// nodes, small composite animations with callbacks, value, material and camera tweens, the
// battle list and the control operations.
//
// Conventions: operations documented "checks" do nothing (null handle, 0, false) for a null or
// destroyed first argument; the others throw std::invalid_argument, which reaches the calling
// script as an error. Ease numbers select the tween ease table (0 and numbers above 37: out-quad).
// Tweens play at the next tween update and are killed when they complete; callbacks are raised
// from that update, once, on completion; killing never completes.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn {

class TweenDriver {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using TweenPtr = std::shared_ptr<tween::Tween>;
    using SequencePtr = std::shared_ptr<tween::Sequence>;
    using Call = std::function<void()>;
    using NodeCall = std::function<void(NodePtr)>;
    using UpdateValueTween = std::function<void(float)>;
    using UpdateVectorTween = std::function<void(Vector3)>;

    // --- moves ---------------------------------------------------------------------------------
    static void DOLocalMoveTo(const NodePtr& node, const NodePtr& target, float duration, int ease = 0);
    static void DOLocalMove(const NodePtr& node, float x, float y, float z, float duration, int ease = 0);
    static TweenPtr DOLocalMove(const NodePtr& node, Vector3 to, float duration, int ease = 0,
                                bool autoKill = true);
    /// No check: a sequence of the move, then `call`.
    static SequencePtr DOLocalMoveTo(const NodePtr& node, const NodePtr& target, float time, Call call);
    static SequencePtr DOLocalMove(const NodePtr& node, float x, float y, float z, float time, Call call);
    static void BattleDOLocalMove(const NodePtr& node, float x, float y, float z, float time, Call call);
    static void DOMove(const NodePtr& node, float x, float y, float z, float duration, Call call);
    static void DOMoveTo(const NodePtr& node, const NodePtr& target, float duration);
    /// World move with the script callback on completion.
    static void DOMoveWithCallback(const NodePtr& node, float x, float y, float z, float duration,
                                   Call callback);
    /// Despite the name a local move, linear by default.
    static void DOMove(const NodePtr& node, float x, float y, float z, float duration, int ease = 1);
    static void DOMoveX(const NodePtr& node, float x, float duration, int ease = 0);
    static void DOLocalMoveX(const NodePtr& node, float x, float duration, int ease = 0);
    static TweenPtr DOLocalMoveY(const NodePtr& node, float y, float duration, int ease = 0);
    static void DOLocalMoveZ(const NodePtr& node, float z, float duration, int ease = 0);
    static void DOMoveY(const NodePtr& node, float y, float duration, Call callback);
    static void DoMoveZ(const NodePtr& node, float z, float duration, Call callback);
    static void DoLocalMove(const NodePtr& node, float x, float y, float z, float duration, Call callback);
    static void DOLocalMoveHide(const NodePtr& node, float x, float y, float z, float duration, bool show);
    /// Moves the node's parent up by `height`; only while the node itself is active.
    static void MoveAddPosY(const NodePtr& node, float height, float time, int ease = 0, float delay = 0);
    static void DOPositionFadeIn(const NodePtr& node, Vector3 startValue, float duration);
    static void HangUpStartAnimator(const NodePtr& node, float x, float y, float duration);
    static void HangUpAnimator(const NodePtr& node, const NodePtr& target, float duration, NodeCall call);
    static void ChatMoveAnimator(const NodePtr& node, const NodePtr& target, float duration, float scale);

    // --- rotations -----------------------------------------------------------------------------
    static void DOLocalRotateTo(const NodePtr& node, const NodePtr& target, float duration, int ease = 0);
    static TweenPtr DOLocalRotate(const NodePtr& node, float x, float y, float z, float duration, int ease = 0);
    static void DOLocalRotateFast(const NodePtr& node, float x, float y, float z, float duration, int ease = 0);
    static void DORotate(const NodePtr& node, float x, float y, float z, float duration, int ease = 0);
    static void FlipAnimator(const NodePtr& node, float oney, float twoy, float duration, Call onecall,
                             Call twocall);
    static void Shake(const NodePtr& node);

    // --- scales --------------------------------------------------------------------------------
    static void DOScaleTo(const NodePtr& node, const NodePtr& target, float duration);
    static void DOScale(const NodePtr& node, float endValue, float duration);
    static void DOScale(const NodePtr& node, float startValue, float endValue, float duration);
    static void DOScale(const NodePtr& node, float x, float y, float z, float duration, float delay = 0);
    static void DOScaleX(const NodePtr& node, float x, float duration, float delay = 0);
    static void FlipDOScaleX(const NodePtr& node, float onescale, float twoscale, float duration,
                             Call onecall, Call twocall);
    static void DOScaleSmall(const NodePtr& node, float x, float y, float z, float duration);
    static void DOScaleToNormal(const NodePtr& node, float x, float y, float z, float duration);
    static void DOAnimationScale(const NodePtr& node, float x, float y, float z, float duration);
    static void DOScaleCallBack(const NodePtr& node, float scale, float time, int ease = 0);
    static void DoDelayScale(const NodePtr& node, float targetScale, float time, float delay = 0, int ease = 0);
    static void DoScaleY(const NodePtr& node, float targetScale, float time, float delay = 0);
    static void ScaleAnimator(const NodePtr& node, float big, float bigTime, float small, float smallTime);

    // --- composites and control ----------------------------------------------------------------
    static float DOOtherShipFastDisappear(const NodePtr& node, float offset, float offsetZ,
                                          float duration, float durationZ, int ease = 0);
    static SequencePtr DOObjectTweens(const NodePtr& node, Vector3 newPosition, Vector3 newScale,
                                      float duration, Call call, int ease = 0, float delay = 0);
    static void DOKill(const NodePtr& node);
    static void KillAll();
    static void Kill(const TweenPtr& tween);
    /// Plays or pauses the handle itself (nil: nothing).
    static void Play(const TweenPtr& tween);
    static void Pause(const TweenPtr& tween);
    static bool IsActive(const TweenPtr& tween);
    static bool IsPlaying(const TweenPtr& tween);
    static bool IsTweening(const NodePtr& node, bool playing = false);
    static void BattleTweenKill();
    /// The battle list (it keeps completed sequences until the next BattleTweenKill).
    static size_t battleTweenCount();

    // --- values, material, camera --------------------------------------------------------------
    /// Sets the global tween time scale to 1; `endCall` gets `to` itself.
    static TweenPtr TweenToValue(float from, float to, float time, UpdateValueTween updateCall,
                                 UpdateValueTween endCall, int ease = 0, float delay = 0);
    static TweenPtr TweenToValue(Vector3 from, Vector3 to, float time, UpdateVectorTween updateCall,
                                 UpdateVectorTween endCall, int ease = 0, float delay = 0);
    static void PSTweenToValue(const NodePtr& node, float init, float end, float time);
    static void DOFloat(const std::shared_ptr<render::Material>& material, float endValue,
                        const std::string& property, float duration);
    /// No check.
    static void DOFieldOfView(const std::shared_ptr<engine::Camera>& camera, float endValue, float duration);
    /// The lens field of view of the node's virtual camera; nothing without one, a null node throws.
    static void DOVirtualCameraFov(const std::shared_ptr<engine::Node>& node, float endValue, float duration);

    // --- UI: the toolkit's objects. A widget's (x, y) is its anchored position, its alpha the
    // canvas-group alpha; an image's colour alpha and fill amount are the image's. --------------
    using UiPtr = std::shared_ptr<ui::GObject>;
    using ImagePtr = std::shared_ptr<ui::GImage>;
    static void DOAnchorPosX(const UiPtr& rect, float x, float duration, int ease = 0, float delay = 0);
    static void DOAnchorPosY(const UiPtr& rect, float y, float duration, float delay = 0);
    static void DOAnchorPos(const UiPtr& rect, float x, float y, float duration, Call callback = nullptr);
    /// No check; linear.
    static void OtherSmallMapMove(const UiPtr& rect, float x, float y, float duration);
    /// Back and forth between `to` and `from` until the widget is gone or its tweens are killed.
    static void DOLoopAnchorPosY(const UiPtr& rect, float from, float to, float duration);
    /// No check: x to `to`, linear, after the delay; on completion the callback, then the
    /// position (from, 0).
    static void DOMoveX(const UiPtr& rect, float from, float to, float time, Call callback, float delay = 0);
    /// No check.
    static void DOLocalMoveX(const UiPtr& rect, float endX, float time, Call callback);
    /// No check: on completion the widget is hidden and put at (from, 0).
    static void DOMoveXCallBack(const UiPtr& rect, float from, float to, float time);
    static void DOAlpha(const UiPtr& group, float endValue, float time, float delay = 0);
    /// No check.
    static void DOImageAlpha(const ImagePtr& image, float endValue, float time, Call call = nullptr);
    /// No check: to `maxValue` over a third of `time`, then to 0 (out-sine) over the rest.
    static void DoAlphaSin(const UiPtr& group, float maxValue, float time);
    static void DOCanvasGroupKill(const UiPtr& group);
    /// Each form first kills the image's tweens.
    static void DOFillAmount(const ImagePtr& image, float endValue, float time);
    static void DOFillAmount(const ImagePtr& image, float startValue, float endValue, float time);
    /// `end` / `total` (a total of 0 fills completely), default ease.
    static void DOFillAmountOf(const ImagePtr& image, float end, float total, float time, float delay);
    static void DOFillAmount(const ImagePtr& image, float startValue, float endValue, float time,
                             Call callback, bool timeScaleAble, float delay);
    /// The image's fill amount follows the value (linear); no check until the first update.
    static void TweenToValue(const ImagePtr& image, float init, float end, float time);

    /// Forgets the battle list (the Lua module's shutdown; the tween manager kills its tweens).
    static void Reset();
};

}  // namespace stalwyn
