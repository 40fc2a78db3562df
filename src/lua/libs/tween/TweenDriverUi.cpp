// The UI half of the tween driver, over the UI toolkit's widgets.
#include <algorithm>
#include <stdexcept>

#include "lua/libs/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

namespace stalwyn {
namespace {

using tween::Ease;
using tween::EaseFromNumber;
using UiPtr = TweenDriver::UiPtr;

// A widget can be disposed while shared pointers still hold it, so a non-null pointer alone does
// not make it usable.
bool Live(const std::shared_ptr<ui::GObject>& o) { return o && !o->isDisposed(); }

// The strict counterpart to the operations that return silently on a dead widget: DOMoveX on a
// null one throws "TweenDriver.DOMoveX: UI object is null or disposed".
void Need(const std::shared_ptr<ui::GObject>& o, const char* operation) {
    if (!Live(o))
        throw std::invalid_argument(std::string("TweenDriver.") + operation +
                                    ": UI object is null or disposed");
}

// The key carries no type, so it must be the GObject address that HandleOf was given; the cast
// cannot check it.
bool Disposed(const void* key) { return static_cast<const ui::GObject*>(key)->isDisposed(); }

tween::TweenHandle HandleOf(const std::shared_ptr<ui::GObject>& o) {
    return tween::TweenHandle::Of(o, &Disposed);
}

/// A tween of one float of a widget, registered under it and ending with it.
template <class Get, class Set>
std::shared_ptr<tween::Tweener> UiTween(const std::shared_ptr<ui::GObject>& o, Get get, Set set,
                                        float end, float duration) {
    // The lambdas hold the widget weakly, so a running tween does not keep it alive; once it is
    // gone the getter answers 0 and the setter does nothing.
    std::weak_ptr<ui::GObject> weak = o;
    auto t = tween::To([weak, get] { auto l = weak.lock(); return l ? get(*l) : 0.0f; },
                       [weak, set](float v) { if (auto l = weak.lock()) set(*l, v); }, end, duration);
    // The target is what KillByTarget looks up, while the guard ties the tween to the widget's
    // life, so both are set.
    t->SetTarget(HandleOf(o)).SetGuard(HandleOf(o));
    return t;
}

auto X() { return [](ui::GObject& o) { return o.x(); }; }
auto SetX() { return [](ui::GObject& o, float v) { o.setX(v); }; }
auto Y() { return [](ui::GObject& o) { return o.y(); }; }
auto SetY() { return [](ui::GObject& o, float v) { o.setY(v); }; }
auto Alpha() { return [](ui::GObject& o) { return o.alpha(); }; }
auto SetAlpha() { return [](ui::GObject& o, float v) { o.setAlpha(v); }; }
// The cast is unchecked, so this getter and SetFill may only serve tweens whose widget is a
// GImage; the callers here pass an ImagePtr.
auto Fill() { return [](ui::GObject& o) { return static_cast<ui::GImage&>(o).fillAmount; }; }
auto SetFill() {
    return [](ui::GObject& o, float v) { static_cast<ui::GImage&>(o).fillAmount = v; };
}
// Alpha is the lowest byte of the packed color, scaled here to 0..1: 0x80 reads as 128 / 255,
// about 0.502.
auto ColorAlpha() {
    return [](ui::GObject& o) { return static_cast<float>(static_cast<ui::GImage&>(o).color & 0xFFu) / 255.0f; };
}
auto SetColorAlpha() {
    return [](ui::GObject& o, float v) {
        auto& image = static_cast<ui::GImage&>(o);
        // The clamp keeps the result within one byte, so an ease that overshoots cannot spill into
        // the other channels; 0.5 gives 127.5, which rounds to 128.
        const auto a = static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        image.color = (image.color & 0xFFFFFF00u) | a;
    };
}

// An empty call becomes no callback at all, so that completion never invokes an empty function.
tween::Tween::Callback Then(TweenDriver::Call call) {
    if (!call) return nullptr;
    return [call = std::move(call)] { call(); };
}

// The fill operations that go through UiTween call this first, so that two of them do not write
// fillAmount at once. It goes by target, so a fade started by DOImageAlpha on the same image ends
// too.
void KillImage(const std::shared_ptr<ui::GImage>& image) {
    tween::TweenManager::Get().KillByTarget(image.get());
}

}  // namespace

void TweenDriver::DOAnchorPosX(const UiPtr& rect, float x, float duration, int ease, float delay) {
    if (!Live(rect)) return;
    UiTween(rect, X(), SetX(), x, duration)->SetEase(EaseFromNumber(ease)).SetDelay(delay);
}

void TweenDriver::DOAnchorPosY(const UiPtr& rect, float y, float duration, float delay) {
    if (!Live(rect)) return;
    UiTween(rect, Y(), SetY(), y, duration)->SetDelay(delay);
}

void TweenDriver::DOAnchorPos(const UiPtr& rect, float x, float y, float duration, Call callback) {
    if (!Live(rect)) return;
    std::weak_ptr<ui::GObject> weak = rect;
    // Both axes run in one Vector2 tween, so a single completion covers the whole move and the
    // callback is not raised once per axis.
    auto t = tween::To([weak] { auto l = weak.lock(); return l ? Vector2(l->x(), l->y()) : Vector2(0.0f); },
                       [weak](Vector2 v) { if (auto l = weak.lock()) l->SetXY(v.x, v.y); },
                       Vector2(x, y), duration);
    t->SetTarget(HandleOf(rect)).SetGuard(HandleOf(rect)).OnComplete(Then(std::move(callback)));
}

void TweenDriver::OtherSmallMapMove(const UiPtr& rect, float x, float y, float duration) {
    Need(rect, "OtherSmallMapMove");
    std::weak_ptr<ui::GObject> weak = rect;
    auto t = tween::To([weak] { auto l = weak.lock(); return l ? Vector2(l->x(), l->y()) : Vector2(0.0f); },
                       [weak](Vector2 v) { if (auto l = weak.lock()) l->SetXY(v.x, v.y); },
                       Vector2(x, y), duration);
    t->SetTarget(HandleOf(rect)).SetGuard(HandleOf(rect)).SetEase(Ease::Linear);
}

// Each leg starts the next one on completion with the ends swapped: from 0 to 10 moves to 10, then
// calls itself with (10, 0) and moves back. The first leg starts at the widget's current y, not at
// `from`. The loop has no count; it stops when the widget is gone or disposed, because the next
// call then returns at the check, or when the running leg is killed.
void TweenDriver::DOLoopAnchorPosY(const UiPtr& rect, float from, float to, float duration) {
    if (!Live(rect)) return;
    UiTween(rect, Y(), SetY(), to, duration)
        ->OnComplete([weak = std::weak_ptr<ui::GObject>(rect), from, to, duration] {
            DOLoopAnchorPosY(weak.lock(), to, from, duration);
        });
}

// The move starts at the widget's current x; `from` is only where the widget is put back after
// completion, with y set to 0.
void TweenDriver::DOMoveX(const UiPtr& rect, float from, float to, float time, Call callback, float delay) {
    Need(rect, "DOMoveX");
    UiTween(rect, X(), SetX(), to, time)
        ->SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnComplete([weak = std::weak_ptr<ui::GObject>(rect), from, callback = std::move(callback)] {
            // The callback runs before the reset and may dispose the widget, so the widget is
            // locked and tested only afterwards.
            if (callback) callback();
            if (auto l = weak.lock(); Live(l)) l->SetXY(from, 0.0f);
        });
}

void TweenDriver::DOLocalMoveX(const UiPtr& rect, float endX, float time, Call callback) {
    Need(rect, "DOLocalMoveX");
    UiTween(rect, X(), SetX(), endX, time)->SetEase(Ease::Linear).OnComplete(Then(std::move(callback)));
}

void TweenDriver::DOMoveXCallBack(const UiPtr& rect, float from, float to, float time) {
    Need(rect, "DOMoveXCallBack");
    UiTween(rect, X(), SetX(), to, time)
        ->SetEase(Ease::Linear)
        .OnComplete([weak = std::weak_ptr<ui::GObject>(rect), from] {
            if (auto l = weak.lock(); Live(l)) {
                // The widget is hidden before it jumps back, and it stays hidden until someone
                // shows it again.
                l->setVisible(false);
                l->SetXY(from, 0.0f);
            }
        });
}

void TweenDriver::DOAlpha(const UiPtr& group, float endValue, float time, float delay) {
    if (!Live(group)) return;
    UiTween(group, Alpha(), SetAlpha(), endValue, time)->SetDelay(delay);
}

void TweenDriver::DOImageAlpha(const ImagePtr& image, float endValue, float time, Call call) {
    Need(image, "DOImageAlpha");
    UiTween(image, ColorAlpha(), SetColorAlpha(), endValue, time)->OnComplete(Then(std::move(call)));
}

void TweenDriver::DoAlphaSin(const UiPtr& group, float maxValue, float time) {
    Need(group, "DoAlphaSin");
    auto sequence = tween::Sequence::Create();
    // The rise takes one third of the time and the fall two thirds: with a time of 3, alpha
    // reaches maxValue after 1 and returns to 0 over the next 2.
    sequence->Append(UiTween(group, Alpha(), SetAlpha(), maxValue, time / 3.0f));
    auto down = UiTween(group, Alpha(), SetAlpha(), 0.0f, 2.0f * time / 3.0f);
    down->SetEase(Ease::OutSine);
    sequence->Append(down);
    sequence->Play();
}

void TweenDriver::DOCanvasGroupKill(const UiPtr& group) {
    // This ends the tweens registered under the widget, so moves started on it stop along with
    // alpha fades.
    if (Live(group)) tween::TweenManager::Get().KillByTarget(group.get());
}

void TweenDriver::DOFillAmount(const ImagePtr& image, float endValue, float time) {
    if (!Live(image)) return;
    KillImage(image);
    UiTween(image, Fill(), SetFill(), endValue, time)->SetEase(Ease::Linear);
}

void TweenDriver::DOFillAmount(const ImagePtr& image, float startValue, float endValue, float time) {
    if (!Live(image)) return;
    KillImage(image);
    // The start value is written after the kill, so an earlier fill tween cannot overwrite it, and
    // before the new tween is built, whose getter reads fillAmount.
    image->fillAmount = startValue;
    UiTween(image, Fill(), SetFill(), endValue, time)->SetEase(Ease::Linear);
}

// The fill is given as a share: an end of 30 with a total of 120 tweens to 0.25.
void TweenDriver::DOFillAmountOf(const ImagePtr& image, float end, float total, float time, float delay) {
    if (!Live(image)) return;
    KillImage(image);
    // A total of 0 would divide by zero: such a bar is full.
    const float fill = total != 0.0f ? end / total : 1.0f;
    UiTween(image, Fill(), SetFill(), fill, time)->SetDelay(delay);
}

void TweenDriver::DOFillAmount(const ImagePtr& image, float startValue, float endValue, float time,
                               Call callback, bool timeScaleAble, float delay) {
    if (!Live(image)) return;
    KillImage(image);
    // The start value shows at once, even while the delay is still running.
    image->fillAmount = startValue;
    UiTween(image, Fill(), SetFill(), endValue, time)
        ->SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetUpdate(timeScaleAble)
        .OnComplete(Then(std::move(callback)));
}

// The tween reads its progress from a shared float instead of the image, so it starts at `init`
// whatever the image shows, and it is created even for a null image. Both lambdas share that
// float, which lives as long as they do.
void TweenDriver::TweenToValue(const ImagePtr& image, float init, float end, float time) {
    auto current = std::make_shared<float>(init);
    std::weak_ptr<ui::GImage> weak = image;
    auto t = tween::To([current] { return *current; },
                       [current, weak](float v) {
                           *current = v;
                           if (auto l = weak.lock()) l->fillAmount = v;
                       },
                       end, time);
    t->SetEase(Ease::Linear);
    // HandleOf needs a widget, so a null image leaves the tween without a guard.
    if (image) t->SetGuard(HandleOf(image));
}

}  // namespace stalwyn
