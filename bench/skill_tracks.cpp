// A skill's unit-motion and camera tracks per frame.
//
// One 10 s skill (600 frames at 60 Hz, looping) of 8 tracks: 5 z-movement tracks of 3 clips each
// moving their casters, 2 camera-rig offset tracks shifting the battle camera and 1 impulse track
// shaking the main camera twice a pass. Each iteration plays one frame; its time is reported
// against the 60 Hz frame budget (16.67 ms) and against a reference that computes the same
// stations and offsets from flat arrays and writes the same nodes and components (the same output
// without the director, its graph, the behaviours or the bindings). Allocations per frame are
// counted after a warm-up pass (goal: none but the impulses' own, a signal and an event each,
// as in the reference: 4 a pass).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "platform/vcam/Impulse.h"
#include "sequences/skill/CameraRigOffsetTrack.h"
#include "sequences/skill/ImpulseSourceTrack.h"
#include "sequences/skill/UnitMotionTracks.h"
#include "support/CountAllocations.h"

using namespace stalwyn;
using engine::Node;
using engine::PlayableDirector;

namespace {

// The bench needs kMovers and kOffsets to match the flat arrays of the reference: its clip list is
// sized from kMovers, but its offsets are written out by hand, so a change to kOffsets needs a
// matching row there.
constexpr int kMovers = 5;
constexpr int kOffsets = 2;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudget = 1.0 / 60.0;
constexpr double kLength = 10.0;  // 600 frames

// Fixture for both benchmarks. The constructor starts from a reset engine and registers the track
// types before any TrackTypes::Find call, then builds scene, timeline and director in that order
// and leaves the director playing.
struct Skill {
    Skill() {
        engine::Engine::Reset();
        engine::RegisterBuiltinTracks();
        CharacterZMovementTrack::RegisterTrack();
        CameraRigOffsetPlayableAsset::RegisterTrack();
        ImpulseSourceClip::RegisterTrack();
        scene = Node::Create("Scene");
        vcam = Node::Create("vcam_battle", Node::Create("Cameras", scene));
        auto cameraNode = Node::Create("Main Camera");
        cameraNode->setTag("MainCamera");
        camera = cameraNode->AddComponent<engine::Camera>();

        auto timeline = std::make_shared<engine::TimelineAsset>("Skill");
        // The last clip ends at 8.5 s (0.5 + 3 x 2 + 2), so the length is fixed at 10 s to make a
        // pass exactly 600 frames instead of following the clips.
        timeline->durationMode = engine::TimelineAsset::DurationMode::FixedLength;
        timeline->fixedDuration = kLength;
        for (int m = 0; m < kMovers; ++m) {
            auto track = std::make_shared<engine::TrackAsset>("Move" + std::to_string(m),
                                                              engine::TrackTypes::Find("CharacterZMovementTrack"));
            // Clips run 0.5-2.5, 3.5-5.5 and 6.5-8.5 s, with a one-second gap between neighbours.
            // The middle one repositions and the outer two move forward, by 0.5 for mover 0 up to
            // 0.9 for mover 4.
            for (int c = 0; c < 3; ++c) {
                auto asset = std::make_shared<CharacterZMovementClip>();
                asset->moveOffset = 0.5f + 0.1f * static_cast<float>(m);
                asset->targetType = c == 1 ? MoveTargetType::Reposition : MoveTargetType::Forward;
                engine::TimelineClip clip;
                clip.start = 0.5 + 3.0 * c;
                clip.duration = 2.0;
                clip.asset = asset;
                track->clips.push_back(clip);
            }
            timeline->AddTrack(track);
        }
        for (int o = 0; o < kOffsets; ++o) {
            auto track = std::make_shared<engine::TrackAsset>("Offset" + std::to_string(o),
                                                              engine::TrackTypes::Find("CameraRigOffsetTrackAsset"));
            auto asset = std::make_shared<CameraRigOffsetPlayableAsset>();
            asset->template_.PosOffset = Vector3(0.0f, 0.5f, -1.0f - static_cast<float>(o));
            asset->template_.RotOffset = Vector3(0.0f, 0.0f, 5.0f);
            engine::TimelineClip clip;
            // Gives the windows 1-4 s and 5-8 s. They do not overlap, which lets the reference
            // keep a single saved offset for both.
            clip.start = 1.0 + 4.0 * o;
            clip.duration = 3.0;
            clip.asset = asset;
            track->clips.push_back(clip);
            timeline->AddTrack(track);
        }
        auto shake = std::make_shared<engine::TrackAsset>("Shake", engine::TrackTypes::Find("ImpulseSourceTrack"));
        // Each shake starts while an offset clip is active (1-4 s and 5-8 s), so those frames
        // carry movement, offset and impulse work together.
        for (double start : {2.0, 6.0}) {
            auto asset = std::make_shared<ImpulseSourceClip>();
            asset->amplitude = Vector3(0.2f, 0.1f, 0.0f);
            asset->frequency = Vector3(12.0f, 8.0f, 0.0f);
            asset->xConstant = true;
            engine::TimelineClip clip;
            clip.start = start;
            clip.duration = 0.2;
            clip.asset = asset;
            shake->clips.push_back(clip);
        }
        timeline->AddTrack(shake);
        this->timeline = timeline;

        auto seq = Node::Create("SkillSequence");
        director = seq->AddComponent<PlayableDirector>();
        director->setPlayableAsset(timeline);
        director->extrapolationMode = PlayableDirector::WrapMode::Loop;
        const auto outputs = timeline->outputs();
        // Output m is taken to be mover track m, which holds because the mover tracks were added
        // to the timeline first. Adding another track ahead of them would bind the casters to the
        // wrong outputs.
        for (int m = 0; m < kMovers; ++m) {
            casters.push_back(Node::Create("Caster" + std::to_string(m)));
            director->SetGenericBinding(outputs[static_cast<size_t>(m)].sourceObject, casters.back());
        }
        director->Play();
        // Looked up after Play, as the constructor adds no such component itself. It must be
        // found, because the reference writes through this pointer without a null check.
        offset = vcam->GetComponent<PyrrinCameraRigCameraOffset>();
        // Keeps shared ownership of the camera and sequence nodes, which are otherwise only locals
        // of the constructor.
        nodes = {scene, cameraNode, seq};
    }
    // Drops the director first, then the nodes it drives, and resets the engine last. The
    // remaining members are released after this body, so after the reset.
    ~Skill() {
        director.reset();
        casters.clear();
        nodes.clear();
        engine::Engine::Reset();
    }
    std::shared_ptr<engine::TimelineAsset> timeline;
    std::shared_ptr<PlayableDirector> director;
    std::shared_ptr<Node> scene, vcam;
    std::shared_ptr<engine::Camera> camera;
    std::shared_ptr<PyrrinCameraRigCameraOffset> offset;
    std::vector<std::shared_ptr<Node>> casters, nodes;
};

// Zero frames report zero allocations instead of dividing by zero. The second counter is how many
// frames fit in one budget: 600 frames in 0.01 s give 600 / 60 / 0.01 = 1000.
void Report(benchmark::State& state, int64_t allocations, int64_t frames) {
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames/budget"] = benchmark::Counter(static_cast<double>(frames) * kBudget, benchmark::Counter::kIsRate);
}

void BM_SkillTracks_Frame(benchmark::State& state) {
    Skill skill;
    for (int f = 0; f < 600; ++f) skill.director->Tick(kFrame, kFrame);  // a warm-up pass
    // Drops the impulses left by the warm-up pass, so that the measured frames start without them;
    // the allocation count is read only after this.
    vcam::ImpulseManager::Instance().Clear();
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        skill.director->Tick(kFrame, kFrame);
        // Once per pass, so impulses do not pile up over a long run. The reference clears at its
        // own wrap, which keeps this cost on both sides.
        if (++frames % 600 == 0) vcam::ImpulseManager::Instance().Clear();
    }
    Report(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_SkillTracks_Frame)->Unit(benchmark::kMicrosecond);

/// The same stations, placements, offsets and impulses from flat arrays.
void BM_SkillTracks_Reference(benchmark::State& state) {
    // Supplies the same nodes and components to write to. Its director is never ticked here, so
    // the loop below is what moves them.
    Skill skill;
    struct Clip {
        double start, end;
        Vector3 from, to;
    };
    std::vector<Clip> clips;  // kMovers x 3, stations as the track works them out
    for (int m = 0; m < kMovers; ++m) {
        Vector3 station(0.0f);
        float z = 0.0f;
        // For mover 0 the clips go 0 to -0.5, -0.5 to 0, then -0.5 to -1.0. The reposition clip
        // returns to the origin but leaves both station and z alone, so the third clip starts from
        // the first one's end.
        for (int c = 0; c < 3; ++c) {
            const float offset = 0.5f + 0.1f * static_cast<float>(m);
            const double start = 0.5 + 3.0 * c;
            if (c == 1) {
                clips.push_back({start, start + 2.0, station, Vector3(0.0f)});
            } else {
                z -= offset;
                clips.push_back({start, start + 2.0, station, Vector3(0, 0, z)});
                station = Vector3(0, 0, z);
            }
        }
    }
    struct Offset {
        double start, end;
        Vector3 pos;
    };
    // Repeats the start, end and position of the offset clips built in Skill; the two must be
    // changed together or the benchmarks no longer produce the same output.
    const Offset offsets[] = {{1.0, 4.0, {0, 0.5f, -1}}, {5.0, 8.0, {0, 0.5f, -2}}};
    const double shakes[] = {2.0, 6.0};
    auto source = skill.camera->node()->AddComponent<vcam::CameraRigImpulseSource>();
    Vector3 savedPos(0.0f), savedRot(0.0f);
    // Whether the previous frame lay in each window; comparing it with the current frame finds the
    // entry and exit frames.
    bool inside[kOffsets] = {false, false};
    bool shaken[2] = {false, false};
    double t = 0.0;
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        t += kFrame;
        if (t >= kLength) {
            // Subtracts the length rather than setting zero, so any overshoot carries into the
            // next pass. The shakes are re-armed here, otherwise they would fire in the first pass
            // only.
            t -= kLength;
            shaken[0] = shaken[1] = false;
            vcam::ImpulseManager::Instance().Clear();
        }
        for (int m = 0; m < kMovers; ++m) {
            Vector3 p(0.0f);
            // Stops at the first clip that has not ended. Before a clip, and in the gap ahead of
            // it, the caster stands at that clip's start; after the last clip it keeps that clip's
            // end.
            for (int c = 0; c < 3; ++c) {
                const Clip& clip = clips[static_cast<size_t>(m * 3 + c)];
                if (t <= clip.start) {
                    p = clip.from;
                    break;
                }
                if (t < clip.end) {
                    // At t = 1.5 the first clip (0.5-2.5 s) gives k = 0.5, so caster 0 stands at z
                    // = -0.25.
                    const float k = std::clamp(static_cast<float>((t - clip.start) / (clip.end - clip.start)), 0.0f, 1.0f);
                    p = clip.from + (clip.to - clip.from) * k;
                    break;
                }
                p = clip.to;
            }
            skill.casters[static_cast<size_t>(m)]->setPosition(p);
        }
        for (int o = 0; o < kOffsets; ++o) {
            // The end is exclusive: a frame at exactly 4.0 s is already outside and restores the
            // saved values.
            const bool now = t >= offsets[o].start && t < offsets[o].end;
            // Saves only on the entry frame. Saving on later frames would store the clip's own
            // offset and the exit would then restore that.
            if (now && !inside[o]) {
                savedPos = skill.offset->m_PosOffset;
                savedRot = skill.offset->m_RotOffset;
            }
            if (now) {
                skill.offset->m_PosOffset = offsets[o].pos;
                skill.offset->m_RotOffset = Vector3(0, 0, 5);
            } else if (inside[o]) {
                skill.offset->m_PosOffset = savedPos;
                skill.offset->m_RotOffset = savedRot;
            }
            inside[o] = now;
        }
        for (int s = 0; s < 2; ++s)
            if (!shaken[s] && t >= shakes[s]) {
                shaken[s] = true;
                auto noise = std::make_shared<CustomNoiseSettings>();
                // Same x, y and z channels as the clip in Skill: 12 and 0.2 held constant on x, 8
                // and 0.1 on y, and nothing set on z.
                noise->PositionNoise.push_back({{12, 0.2f, true, std::nullopt}, {8, 0.1f, false, std::nullopt}, {}});
                source->m_ImpulseDefinition.m_RawSignal = noise;
                source->m_ImpulseDefinition.m_SustainTime = 0.2f;
                source->m_ImpulseDefinition.m_Randomize = false;
                source->GenerateImpulse();
            }
        ++frames;
    }
    Report(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_SkillTracks_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
