#pragma once
// Ready-made tweens of engine objects. Each registers the object it animates as its target and
// guard: kill-by-target finds it, and it ends silently once that object is destroyed. Start
// values are read when the tween starts (after its delay), end values when it is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

namespace stalwyn::tween {



/// Fast turns the shortest way to the end angles; Beyond360 turns through the full difference of
/// the Euler angles (a y of 720 turns twice).
enum class RotateMode { Fast = 0, Beyond360 = 1 };
enum class Axis { X, Y, Z };

using NodePtr = std::shared_ptr<engine::Node>;
using TweenerPtr = std::shared_ptr<Tweener>;

TweenerPtr DOMove(const NodePtr& node, Vector3 end, float duration);
TweenerPtr DOLocalMove(const NodePtr& node, Vector3 end, float duration);
TweenerPtr DOMoveAxis(const NodePtr& node, Axis axis, float end, float duration);
TweenerPtr DOLocalMoveAxis(const NodePtr& node, Axis axis, float end, float duration);
TweenerPtr DOScale(const NodePtr& node, Vector3 end, float duration);
TweenerPtr DOScaleAxis(const NodePtr& node, Axis axis, float end, float duration);
TweenerPtr DOLocalRotate(const NodePtr& node, Vector3 endEuler, float duration,
                         RotateMode mode = RotateMode::Fast);
TweenerPtr DORotate(const NodePtr& node, Vector3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
/// A local-space path from the position at start through `waypoints` at constant speed (linear
/// path type, full 3-D; the resolution only shapes curved paths and is accepted as given).
TweenerPtr DOLocalPath(const NodePtr& node, std::vector<Vector3> waypoints, float duration,
                       int resolution = 10);
/// Shakes the local rotation around its start: `vibrato` turns per second of up to `strength`
/// degrees per axis, each to the other side of the previous one; `randomness` (0..180) spreads
/// their sizes; with `fadeOut` the strength falls to 0 by the end. Ends at the start rotation.
TweenerPtr DOShakeRotation(const NodePtr& node, float duration, Vector3 strength, int vibrato = 10,
                           float randomness = 90.0f, bool fadeOut = true);

/// A float property of a material.
TweenerPtr DOFloat(const std::shared_ptr<render::Material>& material, const std::string& property,
                   float end, float duration);
/// The alpha of a colour property of a material; the colour itself is kept.
TweenerPtr DOFadeColor(const std::shared_ptr<render::Material>& material,
                       const std::string& property, float endAlpha, float duration);
TweenerPtr DOFieldOfView(const std::shared_ptr<engine::Camera>& camera, float end, float duration);

/// Free value tweens through a getter and a setter. `guard` (optional) is the object the setter
/// writes into.
TweenerPtr To(std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration, const std::shared_ptr<engine::Object>& guard = nullptr);
TweenerPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
              float duration, const std::shared_ptr<engine::Object>& guard = nullptr);
TweenerPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
              Vector2 end, float duration,
              const std::shared_ptr<engine::Object>& guard = nullptr);

/// Seeds the random source of the shakes (tests make them repeatable).
void SetRandomSeed(uint32_t seed);

}  // namespace stalwyn::tween
