/*
 * Tests bounding spheres against a camera frustum and reports changes of visibility or distance
 * band through a callback. Create enters a group in a process-wide registry of weak pointers;
 * EvaluateAll prunes that registry and runs Evaluate on the enabled groups. Evaluate stores all
 * new states and queues the events before it delivers them, so a callback that queries the group
 * reads finished results. Replacing the spheres or disposing the group raises generation_, which
 * ends a delivery in progress.
 */
#include "platform/render/culling/CullingGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/Node.h"

namespace stalwyn::render {

namespace {
struct Groups {
    std::vector<std::weak_ptr<CullingGroup>> live;
    std::vector<std::shared_ptr<CullingGroup>> scratch;
};
Groups& G() {
    static Groups groups;
    return groups;
}
}  // namespace

std::shared_ptr<CullingGroup> CullingGroup::Create() {
    // The constructor is private, so make_shared cannot reach it. The registry keeps only a weak
    // pointer: the caller owns the group.
    std::shared_ptr<CullingGroup> group(new CullingGroup());
    G().live.push_back(group);
    return group;
}

CullingGroup::~CullingGroup() = default;

void CullingGroup::SetBoundingSpheres(std::span<const BoundingSphere> spheres) {
    // Carry each state over along the longest run the new array keeps in order (one merge walk:
    // spheres appended or taken out keep theirs).
    std::vector<State> states(spheres.size());
    size_t old = 0;
    for (size_t j = 0; j < spheres.size(); ++j) {
        // When A, B, C become A, C, D, A takes state 0, C passes over B and takes state 2, and D
        // finds nothing and stays unknown. A failed search leaves `old` in place, so later spheres
        // can still match.
        size_t probe = old;
        while (probe < spheres_.size() && !(spheres_[probe] == spheres[j])) ++probe;
        if (probe < spheres_.size()) {
            states[j] = states_[probe];
            old = probe + 1;
        }
    }
    spheres_.assign(spheres.begin(), spheres.end());
    states_ = std::move(states);
    count_ = static_cast<int>(spheres_.size());
    ++generation_;
}

void CullingGroup::SetBoundingSphereCount(int count) {
    // States past the count are kept, so raising it again compares against their last evaluated
    // values.
    count_ = std::clamp(count, 0, static_cast<int>(spheres_.size()));
}

void CullingGroup::SetBoundingDistances(std::span<const float> distances) {
    distances_.assign(distances.begin(), distances.end());
}

void CullingGroup::SetDistanceReferencePoint(Vector3 point) {
    reference_ = point;
    hasReference_ = true;
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < count_ && states_[static_cast<size_t>(index)].visible;
}

int CullingGroup::GetDistance(int index) const {
    return index >= 0 && index < count_ ? states_[static_cast<size_t>(index)].band : 0;
}

void CullingGroup::Dispose() {
    // The registry entry stays until the next EvaluateAll sweeps it out; this flag marks it for
    // that.
    disposed_ = true;
    onStateChanged = nullptr;
    spheres_.clear();
    states_.clear();
    count_ = 0;
    ++generation_;
}

bool CullingGroup::SphereInFrustum(const Matrix4x4& m, const BoundingSphere& s) {
    // The six clip planes of the view-projection (rows of m combined), each normalised so the
    // signed distance compares with the radius.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const Vector4& p : planes) {
        const float len = glm::length(Vector3(p));
        // A plane whose normal has zero or NaN length cannot be normalised, so it rejects nothing.
        if (!(len > 0.0f)) continue;
        // With radius 3, a centre 2 outside a plane passes and one 4 outside fails.
        if ((glm::dot(Vector3(p), s.position) + p.w) / len < -s.radius) return false;
    }
    return true;
}

void CullingGroup::Evaluate() {
    const auto camera = camera_.lock();
    // Without its camera a group sees nothing.
    const bool seeing = camera && camera->IsAlive();
    Matrix4x4 vp(1.0f);
    Vector3 reference = reference_;
    if (seeing) {
        vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
        if (!hasReference_ && camera->node()) reference = camera->node()->position();
    }
    pending_.clear();
    for (int i = 0; i < count_; ++i) {
        const BoundingSphere& s = spheres_[static_cast<size_t>(i)];
        State& state = states_[static_cast<size_t>(i)];
        const bool visible = seeing && std::isfinite(s.radius) && SphereInFrustum(vp, s);
        const float distance = std::max(0.0f, glm::length(s.position - reference) - s.radius);
        // With edges 10 and 20, distance 15 gives band 1, exactly 10 also band 1, and 20 or more
        // band 2.
        int band = 0;
        while (band < static_cast<int>(distances_.size()) && !(distance < distances_[static_cast<size_t>(band)])) ++band;
        // A sphere not yet known goes through even when it is invisible in band 0, the default
        // values.
        if (state.known && state.visible == visible && state.band == band) continue;
        pending_.push_back({i, visible, state.visible, band, state.band});
        state = {visible, true, band};
    }
    // The callback may give new spheres or dispose the group: what is left of this evaluation
    // then belongs to an array that is gone.
    const uint64_t generation = generation_;
    for (size_t k = 0; k < pending_.size() && generation == generation_ && onStateChanged; ++k) {
        // Called through a copy: the callback may reassign onStateChanged or dispose the group,
        // which would destroy the function while it runs.
        auto callback = onStateChanged;
        callback(pending_[k]);
    }
}

void CullingGroup::EvaluateAll() {
    auto& g = G();
    std::erase_if(g.live, [](const std::weak_ptr<CullingGroup>& w) {
        auto group = w.lock();
        return !group || group->disposed_;
    });
    // Held for the walk: a callback may drop the last other reference to a group.
    g.scratch.clear();
    for (const auto& w : g.live)
        if (auto group = w.lock()) g.scratch.push_back(std::move(group));
    // Both flags are read just before each group's turn, since an earlier group's callback may
    // have changed them.
    for (const auto& group : g.scratch)
        if (!group->disposed_ && group->enabled) group->Evaluate();
    g.scratch.clear();
}

size_t CullingGroup::liveGroups() {
    size_t n = 0;
    for (const auto& w : G().live)
        if (auto group = w.lock(); group && !group->disposed_) ++n;
    return n;
}

void CullingGroup::DisposeAll() {
    auto& g = G();
    for (const auto& w : g.live)
        if (auto group = w.lock()) group->Dispose();
    g.live.clear();
    g.scratch.clear();
}

}  // namespace stalwyn::render
