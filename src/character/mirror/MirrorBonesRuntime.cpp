/*
 * Pairs the bones under a root by name and rewrites their local poses as a reflection.
 * RebuildMirror flattens the hierarchy into bones_, pairs the entries through the name rules and
 * records the reference pose; Update puts that pose back and MirrorPose reflects what the bones
 * hold in LateUpdate. The order matters because mirroring twice gives the original pose again.
 * Parents, counterparts and pairs are indices into bones_, so they are valid only until the next
 * rebuild.
 */
#include "character/mirror/MirrorBonesRuntime.h"

#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::character {

namespace {

// Reflection in x = 0 keeps a turn about X and reverses turns about Y and Z: 30 degrees about Y
// becomes -30. The constructor takes w first.
inline Quaternion M(Quaternion q) { return Quaternion(q.w, q.x, -q.y, -q.z); }
inline Vector3 M(Vector3 v) { return Vector3(-v.x, v.y, v.z); }
inline Quaternion Inv(Quaternion q) { return glm::conjugate(q); }  // unit rotations

// Parents are stored before their children and the root gets index 0, which MirrorPose relies on.
// An inactive child is left out with everything below it.
void CollectBones(engine::Node& node, int parent, std::vector<std::pair<engine::Node*, int>>& out) {
    const int self = static_cast<int>(out.size());
    out.emplace_back(&node, parent);
    for (const auto& child : node.children())
        if (child->activeInHierarchy()) CollectBones(*child, self, out);
}

}  // namespace

Vector3 MirrorBonesRuntime::MirrorVector(Vector3 v, int axis) {
    switch (axis) {
        case 0: return {-v.x, v.y, v.z};
        case 1: return {v.x, -v.y, v.z};
        case 2: return {v.x, v.y, -v.z};
        default: return v;
    }
}

// An axis other than 0, 1 or 2 returns the input unchanged, as in MirrorVector.
Quaternion MirrorBonesRuntime::MirrorQuaternion(Quaternion q, int axis) {
    switch (axis) {
        case 0: return Quaternion(q.w, q.x, -q.y, -q.z);
        case 1: return Quaternion(q.w, -q.x, q.y, -q.z);
        case 2: return Quaternion(q.w, -q.x, -q.y, q.z);
        default: return q;
    }
}

void MirrorBonesRuntime::RebuildMirror() {
    // Leaving early keeps the earlier pairs and reference pose. _SkinInRefPose only has to be
    // alive; the reference is read from the bones under _RootBone as they stand, so they must be
    // in that pose now.
    if (!engine::IsAlive(_SkinInRefPose) || !engine::IsAlive(_RootBone)) return;
    bones_.clear();
    pairs_.clear();
    _boneRefTransforms.clear();
    _matchers.clear();
    for (const auto& row : MirrorBoneMatchers()) _matchers.push_back(&row);

    std::vector<std::pair<engine::Node*, int>> found;
    CollectBones(*_RootBone, -1, found);
    std::unordered_map<std::string, int> byName;
    for (const auto& [node, parent] : found) {
        Bone bone;
        bone.node = node->shared();
        bone.raw = node;
        bone.parent = parent;
        // emplace keeps the first bone of a repeated name, and that is the one pairing finds.
        byName.emplace(node->name(), static_cast<int>(bones_.size()));
        _boneRefTransforms[node->name()] = {node->shared(), node->localPosition(), node->localRotation()};
        bones_.push_back(std::move(bone));
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
        const std::string& name = bones_[i].raw->name();
        for (const MirrorBoneMatcher* matcher : _matchers) {
            const auto mapped = matcher->Apply(name);
            if (!mapped) continue;
            // A rule counts only if the skeleton has the bone it names. "Bip001 Spine_L" first
            // asks for "Bip001 Spine_R"; without that bone the centre rule pairs it with itself.
            if (auto it = byName.find(*mapped); it != byName.end()) {
                bones_[i].counterpart = it->second;
                pairs_.emplace_back(static_cast<int>(i), it->second);
                break;
            }
        }
    }
    // Reference rotations relative to the root's parent.
    for (auto& bone : bones_) {
        Quaternion q = bone.raw->localRotation();
        for (int at = bone.parent; at >= 0; at = bones_[static_cast<size_t>(at)].parent)
            q = bones_[static_cast<size_t>(at)].raw->localRotation() * q;
        bone.ref = q;
    }
    handled_.assign(bones_.size(), 0);
    MirrorPose();
}

std::shared_ptr<engine::Node> MirrorBonesRuntime::GetMirrorBone(const std::shared_ptr<engine::Node>& bone) const {
    if (!bone) return nullptr;
    for (const auto& b : bones_)
        if (b.raw == bone.get()) {
            if (b.counterpart < 0) return nullptr;
            auto n = bones_[static_cast<size_t>(b.counterpart)].node.lock();
            return engine::IsAlive(n) ? n : nullptr;
        }
    return nullptr;
}

void MirrorBonesRuntime::Update() {
    // Retries each frame until pairs exist, for example when the root was not alive at Start.
    if (pairs_.empty()) RebuildMirror();
    // Without this reset, a bone the animation does not write would be reflected back and forth on
    // alternate frames.
    for (const auto& [name, ref] : _boneRefTransforms)
        if (auto n = ref.transform.lock(); n && n->IsAlive()) {
            n->setLocalPosition(ref.position);
            n->setLocalRotation(ref.rotation);
        }
}

// Takes the mirror bone's local pose into root space with its parent's reference rotation,
// reflects it, and brings it into the origin's parent space. With identity references, (0.2, 1, 0)
// gives (-0.2, 1, 0).
void MirrorBonesRuntime::MirrorTransform(int origin, int mirror, Vector3& outPosition, Quaternion& outRotation) const {
    const Bone& o = bones_[static_cast<size_t>(origin)];
    const Bone& n = bones_[static_cast<size_t>(mirror)];
    const Quaternion refParentO = o.parent >= 0 ? bones_[static_cast<size_t>(o.parent)].ref : Quaternion(1, 0, 0, 0);
    const Quaternion refParentN = n.parent >= 0 ? bones_[static_cast<size_t>(n.parent)].ref : Quaternion(1, 0, 0, 0);
    const Quaternion invParentO = Inv(refParentO);
    outPosition = invParentO * M(refParentN * n.raw->localPosition());
    // The last two factors make up for left and right bones having different axes. In the
    // reference pose the reflected terms cancel, leaving the origin its own reference local
    // rotation.
    outRotation = invParentO * M(refParentN * n.raw->localRotation()) * Inv(M(n.ref)) * o.ref;
}

void MirrorBonesRuntime::MirrorPose() {
    if (pairs_.empty() || bones_.empty()) return;
    std::fill(handled_.begin(), handled_.end(), 0);
    auto alive = [this](int i) {
        const Bone& b = bones_[static_cast<size_t>(i)];
        // The weak pointer is tested first because `raw` dangles once the node is freed.
        return !b.node.expired() && b.raw->IsAlive();
    };
    // Root: reflected in place through its counterpart (usually itself).
    const Bone& root = bones_.front();
    const int rootMirror = root.counterpart;
    if (rootMirror >= 0 && alive(rootMirror)) {
        engine::Node* m = bones_[static_cast<size_t>(rootMirror)].raw;
        const Vector3 p = m->localPosition();
        const Quaternion r = m->localRotation();
        m->setLocalPosition(M(p));
        m->setLocalRotation(M(r) * Inv(M(root.ref)) * root.ref);
        handled_[static_cast<size_t>(rootMirror)] = 1;
    }
    for (const auto& [origin, counterpart] : pairs_) {
        // A left and right bone usually appear as two pairs, (L, R) and (R, L). The first poses
        // both, so the second has to be skipped or it would undo the work.
        if (origin == 0 || handled_[static_cast<size_t>(origin)] || !alive(counterpart) || !alive(origin)) continue;
        Vector3 p;
        Quaternion r;
        if (origin == counterpart) {
            handled_[static_cast<size_t>(origin)] = 1;
            MirrorTransform(origin, origin, p, r);
            bones_[static_cast<size_t>(origin)].raw->setLocalPosition(p);
            bones_[static_cast<size_t>(origin)].raw->setLocalRotation(r);
            continue;
        }
        handled_[static_cast<size_t>(origin)] = 1;
        handled_[static_cast<size_t>(counterpart)] = 1;
        Vector3 p2;
        Quaternion r2;
        // Both results are computed before either is written, since each reads the other bone's
        // unmirrored pose.
        MirrorTransform(origin, counterpart, p, r);
        MirrorTransform(counterpart, origin, p2, r2);
        bones_[static_cast<size_t>(origin)].raw->setLocalPosition(p);
        bones_[static_cast<size_t>(origin)].raw->setLocalRotation(r);
        bones_[static_cast<size_t>(counterpart)].raw->setLocalPosition(p2);
        bones_[static_cast<size_t>(counterpart)].raw->setLocalRotation(r2);
    }
}

void RegisterMirrorBonesRuntimeType() {
    reflect::Class<MirrorBonesRuntime>("MirrorBonesRuntime")
        .Base<engine::Component>()
        .Field("_SkinInRefPose", &MirrorBonesRuntime::_SkinInRefPose)
        .Field("_RootBone", &MirrorBonesRuntime::_RootBone);
}

}  // namespace stalwyn::character
