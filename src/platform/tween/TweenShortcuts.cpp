/*
 * Builds ready-made tweens for nodes, materials and cameras, and To tweens over a caller's getter
 * and setter. Creating one moves nothing: a startup function reads the start value when the tween
 * starts, and an apply function then writes each step. ValueTween does this arithmetic for plain
 * values, while rotations, paths and shakes call Tweener::Create themselves because they keep more
 * state. Whole-vector moves and scales of an existing node go to NodeVectorTween instead. The
 * functions built here hold their object weakly, so a running tween does not keep it alive.
 */
#include "platform/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/tween/NodeVectorTween.h"

namespace stalwyn::tween {
namespace {

// One generator shared by every shake, started from a fixed seed so that runs drawing in the same
// order get the same shakes.
std::mt19937& Random() {
    static std::mt19937 random(0x5eed1234u);
    return random;
}

/// A value tween: `get` reads the start when the tween starts, `set` writes
/// start + change × (loops + eased). `alive` is the object written into.
template <class T, class Get, class Set>
TweenerPtr ValueTween(const std::shared_ptr<engine::Object>& alive, Get get, Set set, T end,
                      float duration) {
    // Shared by the startup and apply functions: the first fills in the start, the second reads it
    // on each step.
    struct State {
        T start{};
        T end{};
    };
    auto state = std::make_shared<State>();
    state->end = end;
    auto tween = Tweener::Create(
        duration, [state, get] { state->start = get(); },
        [state, set](float eased, int loops) {
            // From 2 to 5 the change is 3; halfway through the second incremental loop (loops 1,
            // eased 0.5) the value is 2 + 3 × 1.5 = 6.5.
            const T change = state->end - state->start;
            set(state->start + change * (static_cast<float>(loops) + eased));
            // Reports success even if the object is gone, since `set` returns nothing; ending the
            // tween then rests on the guard set below.
            return true;
        });
    // Without an object there is no guard, and the tween runs until it completes or is killed.
    if (alive) tween->SetGuard(alive);
    return tween;
}

// Returns a reference into the vector, so callers can both read and assign the component.
float& Component(Vector3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

/// The Euler change from `from` to `to`: each axis wrapped to -180..180 for fast turns.
Vector3 EulerChange(Vector3 from, Vector3 to, RotateMode mode) {
    // From 350 to 10 the raw difference is -340, which Fast turns into +20, the short way round.
    // Other modes keep -340, and so also keep whole turns: 0 to 360 is a full spin there but no
    // movement at all in Fast.
    Vector3 d = to - from;
    if (mode == RotateMode::Fast)
        for (int i = 0; i < 3; ++i) {
            // fmod leaves a value strictly between -360 and 360, so a single correction by 360 is
            // enough to reach -180..180.
            d[i] = std::fmod(d[i], 360.0f);
            if (d[i] > 180.0f) d[i] -= 360.0f;
            if (d[i] < -180.0f) d[i] += 360.0f;
        }
    return d;
}

// Shared by the local and world rotations. It does not use ValueTween because the change is not
// simply end minus start: it is worked out by EulerChange once the start angles are known.
TweenerPtr Rotate(const NodePtr& node, Vector3 endEuler, float duration, RotateMode mode,
                  bool local) {
    struct State {
        Vector3 start{0.0f};
        Vector3 change{0.0f};
    };
    auto state = std::make_shared<State>();
    std::weak_ptr<engine::Node> weak = node;
    auto tween = Tweener::Create(
        duration,
        [state, weak, endEuler, mode, local] {
            if (auto n = weak.lock()) {
                state->start = local ? n->localEulerAngles() : n->eulerAngles();
                state->change = EulerChange(state->start, endEuler, mode);
            }
        },
        [state, weak, local](float eased, int loops) {
            auto n = weak.lock();
            if (!n) return false;
            // Computed from the captured start, not from the node's current angles, so rounding
            // does not build up and other writes to the rotation are overwritten on the next step.
            const Vector3 e = state->start + state->change * (static_cast<float>(loops) + eased);
            if (local)
                n->setLocalEulerAngles(e);
            else
                n->setEulerAngles(e);
            return true;
        });
    tween->SetTarget(node).SetGuard(node);
    return tween;
}

}  // namespace

// Shakes draw all their random numbers when they are created, so the seed must be set before that;
// a shake that already exists is unaffected.
void SetRandomSeed(uint32_t seed) { Random().seed(seed); }

TweenerPtr DOMove(const NodePtr& node, Vector3 end, float duration) {
    // The typed tween takes every existing node. What follows serves only a null node: it still
    // returns a tween, so callers can chain settings, but its setter writes nothing.
    if (node) return NodeVectorTween::Create(node, NodeVectorTween::Slot::Position, end, duration);
    std::weak_ptr<engine::Node> w = node;
    auto t = ValueTween<Vector3>(
        node, [w] { auto n = w.lock(); return n ? n->position() : Vector3(0.0f); },
        [w](Vector3 v) { if (auto n = w.lock()) n->setPosition(v); }, end, duration);
    t->SetTarget(node);
    return t;
}

TweenerPtr DOLocalMove(const NodePtr& node, Vector3 end, float duration) {
    if (node) return NodeVectorTween::Create(node, NodeVectorTween::Slot::LocalPosition, end, duration);
    std::weak_ptr<engine::Node> w = node;
    auto t = ValueTween<Vector3>(
        node, [w] { auto n = w.lock(); return n ? n->localPosition() : Vector3(0.0f); },
        [w](Vector3 v) { if (auto n = w.lock()) n->setLocalPosition(v); }, end, duration);
    t->SetTarget(node);
    return t;
}

// Animates one component as a float, so the start is the position on that axis at the moment the
// tween starts.
TweenerPtr DOMoveAxis(const NodePtr& node, Axis axis, float end, float duration) {
    std::weak_ptr<engine::Node> w = node;
    auto t = ValueTween<float>(
        node,
        [w, axis] {
            auto n = w.lock();
            Vector3 p = n ? n->position() : Vector3(0.0f);
            return Component(p, axis);
        },
        [w, axis](float v) {
            if (auto n = w.lock()) {
                // Reads the position afresh on each step and replaces one component, so tweens on
                // different axes of the same node can run together.
                Vector3 p = n->position();
                Component(p, axis) = v;
                n->setPosition(p);
            }
        },
        end, duration);
    t->SetTarget(node);
    return t;
}

TweenerPtr DOLocalMoveAxis(const NodePtr& node, Axis axis, float end, float duration) {
    std::weak_ptr<engine::Node> w = node;
    auto t = ValueTween<float>(
        node,
        [w, axis] {
            auto n = w.lock();
            Vector3 p = n ? n->localPosition() : Vector3(0.0f);
            return Component(p, axis);
        },
        [w, axis](float v) {
            if (auto n = w.lock()) {
                // As in DOMoveAxis, the other two components are taken from the node now, not from
                // the start of the tween.
                Vector3 p = n->localPosition();
                Component(p, axis) = v;
                n->setLocalPosition(p);
            }
        },
        end, duration);
    t->SetTarget(node);
    return t;
}

TweenerPtr DOScale(const NodePtr& node, Vector3 end, float duration) {
    if (node) return NodeVectorTween::Create(node, NodeVectorTween::Slot::LocalScale, end, duration);
    std::weak_ptr<engine::Node> w = node;
    // The stand-by start for a missing node is 1, the neutral scale, where the move tweens use 0.
    auto t = ValueTween<Vector3>(
        node, [w] { auto n = w.lock(); return n ? n->localScale() : Vector3(1.0f); },
        [w](Vector3 v) { if (auto n = w.lock()) n->setLocalScale(v); }, end, duration);
    t->SetTarget(node);
    return t;
}

TweenerPtr DOScaleAxis(const NodePtr& node, Axis axis, float end, float duration) {
    std::weak_ptr<engine::Node> w = node;
    auto t = ValueTween<float>(
        node,
        [w, axis] {
            auto n = w.lock();
            Vector3 s = n ? n->localScale() : Vector3(1.0f);
            return Component(s, axis);
        },
        [w, axis](float v) {
            if (auto n = w.lock()) {
                Vector3 s = n->localScale();
                Component(s, axis) = v;
                n->setLocalScale(s);
            }
        },
        end, duration);
    t->SetTarget(node);
    return t;
}

TweenerPtr DOLocalRotate(const NodePtr& node, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(node, endEuler, duration, mode, true);
}

TweenerPtr DORotate(const NodePtr& node, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(node, endEuler, duration, mode, false);
}

// Moves along straight segments at a pace set by distance, not by waypoint count, so closely
// spaced waypoints do not slow the node down.
TweenerPtr DOLocalPath(const NodePtr& node, std::vector<Vector3> waypoints, float duration,
                       int /*resolution*/) {
    struct State {
        std::vector<Vector3> points;   // start, then the waypoints
        std::vector<float> distances;  // running length at each point
    };
    auto state = std::make_shared<State>();
    std::weak_ptr<engine::Node> w = node;
    auto t = Tweener::Create(
        duration,
        [state, w, waypoints = std::move(waypoints)] {
            auto n = w.lock();
            // The path begins wherever the node is when the tween starts, after any delay, so the
            // caller passes only the points to travel to.
            state->points.assign(1, n ? n->localPosition() : Vector3(0.0f));
            state->points.insert(state->points.end(), waypoints.begin(), waypoints.end());
            state->distances.assign(1, 0.0f);
            for (size_t i = 1; i < state->points.size(); ++i)
                state->distances.push_back(state->distances.back() +
                                           glm::length(state->points[i] - state->points[i - 1]));
        },
        [state, w](float eased, int) {
            auto n = w.lock();
            if (!n) return false;
            const auto& p = state->points;
            const auto& d = state->distances;
            // With no waypoints, or all of them on the start point, there is no length to divide
            // by; the node is simply put on the last point.
            if (p.size() < 2 || d.back() <= 0.0f) {
                if (!p.empty()) n->setLocalPosition(p.back());
                return true;
            }
            // Clamped, so an ease that overshoots stops at the ends of the path. The loop index is
            // ignored, so incremental loops retrace the same path.
            const float at = std::clamp(eased, 0.0f, 1.0f) * d.back();
            size_t i = 1;
            while (i + 1 < p.size() && d[i] < at) ++i;
            // With running lengths 0, 3, 7 and eased 0.5, `at` is 3.5: the search stops at i = 2,
            // the span is 4 and f is 0.125, an eighth of the way along the second segment. A zero
            // span, from a repeated waypoint, goes straight to its end.
            const float span = d[i] - d[i - 1];
            const float f = span > 0.0f ? (at - d[i - 1]) / span : 1.0f;
            n->setLocalPosition(p[i - 1] + (p[i] - p[i - 1]) * f);
            return true;
        });
    t->SetTarget(node).SetGuard(node);
    return t;
}

TweenerPtr DOShakeRotation(const NodePtr& node, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    struct State {
        Vector3 applied{0.0f};         // the offset written last frame
        std::vector<Vector3> offsets;  // key turns, evenly spaced; the last one is zero
    };
    auto state = std::make_shared<State>();
    // A duration of 0.5 with vibrato 10 gives 5 keys: four random turns and the closing zero. The
    // minimum of 2 guarantees at least one real turn and keeps the fade's divisor above zero.
    const int keys = std::max(2, static_cast<int>(std::lround(duration * std::max(1, vibrato))));
    // Randomness 90 gives a spread of 0.5, so each turn is between half and all of its strength; 0
    // gives every turn its full strength.
    const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    std::uniform_real_distribution<float> size(1.0f - spread, 1.0f);
    std::bernoulli_distribution sign(0.5);
    Vector3 side(sign(Random()) ? 1.0f : -1.0f, sign(Random()) ? 1.0f : -1.0f,
                 sign(Random()) ? 1.0f : -1.0f);
    for (int k = 0; k < keys - 1; ++k) {
        // With 5 keys the fade runs 1, 0.75, 0.5, 0.25, and the zero key added after the loop
        // completes it.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(keys - 1) : 1.0f;
        Vector3 key;
        for (int a = 0; a < 3; ++a) key[a] = side[a] * strength[a] * fade * size(Random());
        // Flipping all three signs makes successive keys swing to opposite sides; only the first
        // direction is random.
        side = -side;
        state->offsets.push_back(key);
    }
    state->offsets.push_back(Vector3(0.0f));
    std::weak_ptr<engine::Node> w = node;
    // The shake turns relative to whatever the rotation is, so shakes run together and
    // other rotations of the node combine with it; at the end its own offset is taken out again.
    auto t = Tweener::Create(
        duration, nullptr,
        [state, w](float eased, int) {
            auto n = w.lock();
            if (!n) return false;
            const auto& o = state->offsets;
            // With 5 offsets and eased 0.5, `at` is 2.5: halfway from offset 1 to offset 2. The
            // first segment starts from zero, so the shake begins without a jump.
            const float at = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(o.size());
            // At eased 1 `at` equals the number of offsets, one past the last index; the limit
            // keeps i valid, and f becomes 1, which lands exactly on the closing zero.
            const size_t i = std::min(o.size() - 1, static_cast<size_t>(at));
            const Vector3 from = i == 0 ? Vector3(0.0f) : o[i - 1];
            const float f = std::clamp(at - static_cast<float>(i), 0.0f, 1.0f);
            const Vector3 offset = from + (o[i] - from) * f;
            // The old offset was multiplied on the right, so its inverse must come first and
            // directly after the current rotation to cancel it before the new offset goes on.
            n->setLocalRotation(n->localRotation() * glm::inverse(math::Euler(state->applied)) *
                                math::Euler(offset));
            state->applied = offset;
            return true;
        });
    // The keys are evenly spaced in eased time, so the default ease would crowd them towards the
    // start; Linear keeps the swings regular.
    t->SetEase(Ease::Linear).SetTarget(node).SetGuard(node);
    return t;
}

// The property name is copied into both functions, so the caller's string need not outlive the
// call.
TweenerPtr DOFloat(const std::shared_ptr<render::Material>& material, const std::string& property,
                   float end, float duration) {
    std::weak_ptr<render::Material> w = material;
    auto t = ValueTween<float>(
        material, [w, property] { auto m = w.lock(); return m ? m->GetFloat(property) : 0.0f; },
        [w, property](float v) { if (auto m = w.lock()) m->SetFloat(property, v); }, end, duration);
    t->SetTarget(material);
    return t;
}

TweenerPtr DOFadeColor(const std::shared_ptr<render::Material>& material,
                       const std::string& property, float endAlpha, float duration) {
    std::weak_ptr<render::Material> w = material;
    auto t = ValueTween<float>(
        material, [w, property] { auto m = w.lock(); return m ? m->GetColor(property).a : 0.0f; },
        [w, property](float a) {
            if (auto m = w.lock()) {
                // Reads the colour again on each step and changes only its alpha, so red, green
                // and blue can be changed elsewhere during the fade.
                Color c = m->GetColor(property);
                c.a = a;
                m->SetColor(property, c);
            }
        },
        endAlpha, duration);
    t->SetTarget(material);
    return t;
}

TweenerPtr DOFieldOfView(const std::shared_ptr<engine::Camera>& camera, float end, float duration) {
    std::weak_ptr<engine::Camera> w = camera;
    auto t = ValueTween<float>(
        camera, [w] { auto c = w.lock(); return c ? c->fieldOfView : 60.0f; },
        [w](float v) { if (auto c = w.lock()) c->fieldOfView = v; }, end, duration);
    t->SetTarget(camera);
    return t;
}

// Sets no target, so kill, play and pause by target do not find this tween unless the caller adds
// one. The getter is first called when the tween starts, and without a guard whatever both
// functions capture must stay valid until the tween ends.
TweenerPtr To(std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration, const std::shared_ptr<engine::Object>& guard) {
    return ValueTween<float>(guard, std::move(getter), std::move(setter), end, duration);
}

TweenerPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
              float duration, const std::shared_ptr<engine::Object>& guard) {
    return ValueTween<Vector3>(guard, std::move(getter), std::move(setter), end, duration);
}

TweenerPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
              Vector2 end, float duration, const std::shared_ptr<engine::Object>& guard) {
    return ValueTween<Vector2>(guard, std::move(getter), std::move(setter), end, duration);
}

}  // namespace stalwyn::tween
