// Crowd and skeleton maths per frame:
// - GPU skinning: 5 000 playback states, each advanced by the frame time and asked for its three
//   shader values (frame, blend frame, blend progress), against a plain loop over arrays computing
//   the same three values with the same formulas (the sums of both are checked equal at start);
// - bone mirroring: the mirror pose of a 100-bone skeleton (49 left/right pairs, a spine, the
//   root), against the same formulas written plainly with GLM over arrays;
// - 1 000 animators with 3 layers each, states that hand over on exit times with a cross-fade and
//   a behaviour on every state, stepped through whole engine frames, reported against the
//   16.6 ms frame budget with the heap allocations per frame counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "character/mirror/MirrorBonesRuntime.h"
#include "character/skinning/GPUSkinningAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "support/CountAllocations.h"

namespace {

using namespace stalwyn;
using GpuSkinning::GpuSkinningAnimData;
using GpuSkinning::GPUSkinningAnimation;

constexpr int kInstances = 5000;
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<GpuSkinningAnimData> CrowdData() {
    auto data = std::make_shared<GpuSkinningAnimData>();
    // Each entry is name, first frame, last frame and frame rate. The ranges are inclusive and
    // adjoin without overlap, 0 to 169 in all.
    data->clips = {{"idle", 0, 59, 30.0f}, {"walk", 60, 89, 30.0f}, {"run", 90, 109, 30.0f}, {"wave", 110, 169, 30.0f}};
    return data;
}

// All instances share one clip table; only the playback state is per instance. PlainCrowd must set
// up the same clip and start offset for each index, as the two sums are compared exactly.
struct Crowd {
    std::vector<GPUSkinningAnimation> anims;
    Crowd() : anims(kInstances) {
        auto data = CrowdData();
        const char* names[] = {"idle", "walk", "run", "wave"};
        for (int i = 0; i < kInstances; ++i) {
            anims[static_cast<size_t>(i)].Initial(data);
            // Clips rotate by i % 4 and offsets run from 0 to 0.96 s. As 4 and 97 share no factor,
            // a pair of clip and offset repeats only after 388 instances, which keeps the crowd
            // out of step.
            anims[static_cast<size_t>(i)].playAnimation(names[i % 4], static_cast<float>(i % 97) * 0.01f, true, 0.0f);
        }
    }
    double Frame() {
        double sum = 0.0;
        for (auto& a : anims) {
            a.Update(kFrame);
            sum += a.getFrameIndex() + a.getBlendFrameIndex() + a.getBlendProgress();
        }
        return sum;
    }
};

/// The same playback as plain arrays: the formulas of one looping clip per instance, keeping what
/// the playback state keeps readable per instance (the frame, the following frame and progress,
/// the clip progress and the fractional frame of the last computation).
struct PlainCrowd {
    // Parallel arrays indexed by instance. The constructor gives them their final size, so Frame()
    // writes in place without allocating.
    std::vector<float> timer, duration, loopDuration, progress, clipProgress, fractional;
    std::vector<int> start, end, current, following;
    PlainCrowd() {
        auto data = CrowdData();
        for (int i = 0; i < kInstances; ++i) {
            const auto& clip = data->clips[static_cast<size_t>(i % 4)];
            duration.push_back(clip.getDuration());
            // A loop lasts one frame interval longer than the clip's duration, the time in which
            // the last frame blends back into the first.
            loopDuration.push_back(clip.getDuration() + 1.0f / clip.frameRate);
            float t = static_cast<float>(i % 97) * 0.01f;
            // Offsets can exceed the loop of a short clip. Wrapping here sets up the rule Frame()
            // relies on: timer stays below loopDuration.
            if (t >= loopDuration.back()) t = std::fmod(t, loopDuration.back());
            timer.push_back(t);
            start.push_back(clip.startFrame);
            end.push_back(clip.endFrame);
        }
        progress.resize(timer.size());
        clipProgress.resize(timer.size());
        fractional.resize(timer.size());
        current.resize(timer.size());
        following.resize(timer.size());
    }
    double Frame() {
        double sum = 0.0;
        for (size_t i = 0; i < timer.size(); ++i) {
            float t = timer[i] + 1.0f * kFrame;
            // One subtraction is enough because the timer was below the loop length and a step of
            // 1/60 s is shorter than any loop here.
            if (t >= loopDuration[i]) t -= loopDuration[i];
            timer[i] = t;
            // p exceeds 1 in the extra interval at the end of a loop, which carries f past the
            // last frame. For frames 60 to 89, f = 89.5 gives frame 89, next 60 (90 is past the
            // end) and towards 0.5.
            const float p = t / duration[i];
            const float f = p * static_cast<float>(end[i] - start[i]) + static_cast<float>(start[i]);
            // f is never negative, so the cast rounds down.
            int frame = static_cast<int>(f);
            if (frame > end[i]) frame = end[i];
            int next = frame + 1;
            if (next > end[i]) next = start[i];
            // Measured from the clamped frame, so rounding at the very end of the loop could push
            // it past 1 without the limit.
            const float towards = std::min(f - static_cast<float>(frame), 1.0f);
            clipProgress[i] = p;
            fractional[i] = f;
            current[i] = frame;
            following[i] = next;
            progress[i] = towards;
            // The terms are added in the order Crowd::Frame uses; float addition depends on order
            // and the sums are compared with !=.
            sum += frame + next + towards;
        }
        return sum;
    }
};

void BM_GpuSkinningFrames(benchmark::State& state) {
    Crowd crowd;
    PlainCrowd plain;
    // Both loops start from the same state and must agree bit for bit for ten frames. After
    // SkipWithError the timed loop runs no iterations, so a mismatch is reported as an error and
    // not as a time.
    for (int i = 0; i < 10; ++i)
        if (crowd.Frame() != plain.Frame()) state.SkipWithError("the two loops disagree");
    // Consuming the sum keeps the compiler from removing the reads behind it.
    for (auto _ : state) benchmark::DoNotOptimize(crowd.Frame());
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_GpuSkinningFrames)->Unit(benchmark::kMicrosecond);

void BM_PlainSkinningFrames(benchmark::State& state) {
    PlainCrowd plain;
    for (auto _ : state) benchmark::DoNotOptimize(plain.Frame());
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_PlainSkinningFrames)->Unit(benchmark::kMicrosecond);

// --- mirroring ----------------------------------------------------------------------------------

constexpr int kPairs = 49;

struct Skeleton {
    engine::Node::Ptr character, root;
    std::shared_ptr<character::MirrorBonesRuntime> mirror;
    Skeleton() {
        character = engine::Node::Create("Girl");
        // Kept inactive until the root bone and skin are assigned, so the component is not
        // activated with those fields empty; RebuildMirror comes last, when the hierarchy is
        // complete.
        character->SetActive(false);
        auto skin = engine::Node::Create("Skin", character);
        root = engine::Node::Create("Bip001", character);
        auto spine = engine::Node::Create("Bip001 Spine", root);
        for (int i = 0; i < kPairs; ++i)
            for (const char* side : {" L ", " R "}) {
                // Gives names such as "Bip001 L Bone7" and "Bip001 R Bone7". Left is created right
                // before right, and PlainSkeleton relies on that sibling order to find pairs.
                auto bone = engine::Node::Create(std::string("Bip001") + side + "Bone" + std::to_string(i), spine);
                // side[1] is the letter between the spaces. The sign flips x and the z angle,
                // making the two bones of a pair mirror images: pair 7 sits at x = 0.3 and x =
                // -0.3, both at y = 0.35.
                const float s = side[1] == 'L' ? 1.0f : -1.0f;
                bone->setLocalPosition({0.1f * s * static_cast<float>(i % 5 + 1), 0.05f * static_cast<float>(i), 0});
                bone->setLocalRotation(math::Euler({5.0f * static_cast<float>(i % 7), 0, 10.0f * s}));
            }
        mirror = character->AddComponent<character::MirrorBonesRuntime>();
        mirror->_RootBone = root;
        mirror->_SkinInRefPose = skin;
        character->SetActive(true);
        mirror->RebuildMirror();
    }
};

/// The same mirror pose over arrays: bone 0 the root, 1 the spine, then the pairs.
struct PlainSkeleton {
    // pos and rot are local and change with each mirroring. ref is the rotation accumulated from
    // the root when the object is built and stays fixed afterwards.
    std::vector<Vector3> pos;
    std::vector<Quaternion> rot, ref;
    std::vector<int> parent;
    // Reflection in the plane x = 0: a vector loses the sign of x, a rotation those of y and z.
    // The two overloads must agree on the plane, so that mirroring a rotated vector equals
    // rotating the mirrored vector by the mirrored rotation.
    static Quaternion M(Quaternion q) { return Quaternion(q.w, q.x, -q.y, -q.z); }
    static Vector3 M(Vector3 v) { return Vector3(-v.x, v.y, v.z); }
    // Copies the pose out of the nodes, so mirroring here leaves the skeleton itself untouched.
    explicit PlainSkeleton(const Skeleton& s) {
        std::vector<engine::Node*> nodes{s.root.get(), s.root->children()[0].get()};
        for (const auto& c : nodes[1]->children()) nodes.push_back(c.get());
        for (size_t i = 0; i < nodes.size(); ++i) {
            pos.push_back(nodes[i]->localPosition());
            rot.push_back(nodes[i]->localRotation());
            // Root has no parent, the spine hangs on the root and every other bone on the spine.
            parent.push_back(i == 0 ? -1 : i == 1 ? 0 : 1);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            Quaternion q = rot[i];
            // Walks up and multiplies each parent on the left: bone 5 gets rot[0] * rot[1] *
            // rot[5]. It needs all of rot, hence the second loop.
            for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) q = rot[static_cast<size_t>(p)] * q;
            ref.push_back(q);
        }
    }
    // Computes the new local pose of bone o from the current pose of bone n: n is lifted into root
    // space by its parent's reference rotation, reflected, then brought under o's parent. Bone o
    // must have a parent, so the root is handled apart. For unit quaternions the conjugate is the
    // inverse.
    void Transform(size_t o, size_t n, Vector3& p, Quaternion& r) const {
        const Quaternion inv = glm::conjugate(ref[static_cast<size_t>(parent[o])]);
        const Quaternion pn = ref[static_cast<size_t>(parent[n])];
        p = inv * M(pn * pos[n]);
        // The last two factors correct for the differing rest axes of the two bones. In the
        // reference pose pn * rot[n] equals ref[n], the mirrored terms cancel and inv * ref[o]
        // remains, which is o's own rest rotation.
        r = inv * M(pn * rot[n]) * glm::conjugate(M(ref[n])) * ref[o];
    }
    void MirrorPose() {
        pos[0] = M(pos[0]);
        rot[0] = glm::normalize(M(rot[0]) * glm::conjugate(M(ref[0])) * ref[0]);
        Vector3 p, p2;
        Quaternion r, r2;
        // The spine has no partner and is mirrored onto itself.
        Transform(1, 1, p, r);
        pos[1] = p;
        rot[1] = glm::normalize(r);
        // Pairs sit at i and i + 1, from 2 to 99. Both results are computed before either is
        // stored, since each side reads the other's old pose.
        for (size_t i = 2; i + 1 < pos.size(); i += 2) {
            Transform(i, i + 1, p, r);
            Transform(i + 1, i, p2, r2);
            pos[i] = p;
            // The result is the input of the next call, so normalising stops rounding errors from
            // building up over the iterations.
            rot[i] = glm::normalize(r);
            pos[i + 1] = p2;
            rot[i + 1] = glm::normalize(r2);
        }
    }
};

void BM_MirrorPose(benchmark::State& state) {
    // The inner block destroys the skeleton before the closing Reset, so no node outlives the
    // engine state it was created in.
    engine::Engine::Reset();
    {
        Skeleton skeleton;
        // The expected count is 100: both directions of the 49 pairs, plus the spine and the root.
        if (skeleton.mirror->pairCount() != static_cast<size_t>(2 * kPairs + 2)) state.SkipWithError("pairs missing");
        for (auto _ : state) {
            skeleton.mirror->MirrorPose();
            // Forces the written pose out to memory, as no result is read back.
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations());
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_MirrorPose)->Unit(benchmark::kMicrosecond);

void BM_PlainGlmMirrorPose(benchmark::State& state) {
    engine::Engine::Reset();
    {
        // Only supplies the starting pose, so both mirror benchmarks begin from the same bones.
        Skeleton skeleton;
        PlainSkeleton plain(skeleton);
        for (auto _ : state) {
            plain.MirrorPose();
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations());
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PlainGlmMirrorPose)->Unit(benchmark::kMicrosecond);

// --- animators ----------------------------------------------------------------------------------

struct Counting : engine::StateMachineBehaviour {
    // One instance serves all nine states of all 1000 animators, so this is a total over the whole
    // crowd.
    int64_t updates = 0;
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) override { ++updates; }
};

void BM_AnimatorsPerFrame(benchmark::State& state) {
    engine::Engine::Reset();
    {
        auto behaviour = std::make_shared<Counting>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->layers = {{"Base", 1.0f}, {"Upper", 1.0f}, {"Face", 1.0f}};
        for (int layer = 0; layer < 3; ++layer)
            for (int s = 0; s < 3; ++s) {
                engine::AnimatorState st("L" + std::to_string(layer) + "S" + std::to_string(s), 0.5f + 0.25f * static_cast<float>(s), false);
                st.layer = layer;
                // The states of a layer form a ring, S0 to S1 to S2 and back to S0 through the
                // modulo, so handovers never run out however long the benchmark lasts.
                st.transitions.push_back({"L" + std::to_string(layer) + "S" + std::to_string((s + 1) % 3), "", 0.8f, 0.2f});
                st.behaviours.push_back(behaviour);
                st.events.push_back({0.25f, "OnStep", "step"});
                controller->states.push_back(std::move(st));
            }
        std::vector<engine::Node::Ptr> nodes;
        for (int i = 0; i < 1000; ++i) {
            nodes.push_back(engine::Node::Create("A" + std::to_string(i)));
            // All animators share the one controller, so its state list is built once and not per
            // character.
            nodes.back()->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
        }
        // 120 steps are 2 s, twice the longest state length of 1.0 s (the others are 0.5 and
        // 0.75), so handovers have already taken place before allocations are counted.
        for (int i = 0; i < 120; ++i) engine::Engine::Get().Step(kFrame);
        int64_t allocations = 0, frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const int64_t before = bench::AllocationCount();
            // Steps the whole engine, so time and allocations include its per-frame work beyond
            // the animators.
            engine::Engine::Get().Step(kFrame);
            allocations += bench::AllocationCount() - before;
            ++frames;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        // A fraction, not a percentage: 0.5 means 8.3 ms per frame.
        state.counters["share_of_16.6ms"] = seconds / static_cast<double>(frames) / 0.0166;
        benchmark::DoNotOptimize(behaviour->updates);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_AnimatorsPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
