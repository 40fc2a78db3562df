// The battle camera per frame. (1) The group step with 20 targets, against the 16.6 ms frame of
// 60 frames a second (the "budget_share" counter is the step's share of one frame) and against a
// floor that does the same arithmetic inline: box centre, projection, sideways correction and
// smoothing. (2) One obstruction ray over 1 000 colliders through the physics stand-in, against
// a brute-force loop testing the same world shapes and keeping the same 5 nearest hits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WorldShape.h"

using namespace stalwyn;

namespace {

constexpr int kTargets = 20;
constexpr int kColliders = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameSeconds = 0.0166;

struct GroupScene {
    std::shared_ptr<engine::Node> rig;
    std::shared_ptr<engine::Camera> camera;
    std::shared_ptr<BattleCameraBehaviour> battle;
    std::vector<std::shared_ptr<engine::Node>> targets;

    GroupScene() {
        engine::Engine::Reset();
        rig = engine::Node::Create("BattleRig");
        camera = engine::Node::Create("Camera", rig)->AddComponent<engine::Camera>();
        camera->node()->setTag("MainCamera");
        CameraStaticFunction::InitBaseCamera(camera);
        battle = CameraStaticFunction::AddBattleCameraBehaviour(rig);
        std::vector<std::shared_ptr<engine::Node>> group;
        for (int i = 0; i < kTargets; ++i) {
            targets.push_back(engine::Node::Create("Unit"));
            group.push_back(targets.back());
        }
        battle->SetTargetGroup(group);
        Place(0);
    }
    ~GroupScene() {
        CameraStaticFunction::SetBaseCamera(nullptr);
        engine::Engine::Reset();
    }
    // The group sits left of the band, so every step projects, corrects and smooths.
    void Place(int frame) {
        const float drift = static_cast<float>(frame % 600) * 0.01f;
        for (int i = 0; i < kTargets; ++i)
            targets[i]->setPosition(rig->position() + Vector3(-6.0f - drift + 0.3f * static_cast<float>(i % 5),
                                                              0.0f, 10.0f + static_cast<float>(i / 5)));
    }
};

void BM_GroupStep20Targets(benchmark::State& state) {
    GroupScene scene;
    int frame = 0;
    for (auto _ : state) {
        scene.Place(frame++);
        scene.battle->GroupStep(kFrame);
        benchmark::DoNotOptimize(scene.rig->position());
    }
    state.counters["budget_share"] =
        benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GroupStep20Targets);

// The same arithmetic with nothing in between: positions from the nodes, the box, one projection
// of the centre, the correction at its depth, the smoothing.
void BM_GroupStep20TargetsFloor(benchmark::State& state) {
    GroupScene scene;
    Vector3 velocity(0.0f);
    int frame = 0;
    for (auto _ : state) {
        scene.Place(frame++);
        Vector3 lo = scene.targets[0]->position(), hi = lo;
        for (const auto& t : scene.targets) {
            const Vector3 p = t->position();
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const Vector3 c = (lo + hi) * 0.5f;
        const Vector3 v = scene.camera->WorldToViewportPoint(c);
        Vector3 goal = scene.rig->position();
        if (v.x < 0.5f) {
            const float d = glm::length(scene.camera->node()->position() - c);
            goal += scene.camera->ViewportToWorldPoint(Vector3(0.5f, v.y, d)) - c;
            goal.y = goal.z = 0.0f;
        }
        scene.rig->setPosition(SmoothDamp(scene.rig->position(), goal, velocity, 0.3f, kFrame));
        benchmark::DoNotOptimize(scene.rig->position());
    }
    state.counters["budget_share"] =
        benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GroupStep20TargetsFloor);

struct ColliderField {
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<physics::WorldShape> shapes;
    Ray ray{{0.0f, 0.5f, -1.0f}, {0.0f, 0.0f, 1.0f}};
    float length = 120.0f;

    ColliderField() {
        engine::Engine::Reset();
        // A 10 x 100 grid of boxes along the ray's way; the ray crosses one column of them.
        for (int i = 0; i < kColliders; ++i) {
            auto node = engine::Node::Create("Box");
            node->setPosition({static_cast<float>(i % 10) * 3.0f - 13.5f, 0.5f, static_cast<float>(i / 10) * 1.1f});
            node->setLayer(8);
            node->AddComponent<physics::BoxCollider>()->size = {1.0f, 1.0f, 0.5f};
            nodes.push_back(node);
        }
        for (const auto& n : nodes) shapes.push_back(n->GetComponent<physics::BoxCollider>()->worldShape());
        ray.origin.x = nodes[4]->position().x;
    }
    ~ColliderField() { engine::Engine::Reset(); }
};

void BM_ObstructionRay1000Colliders(benchmark::State& state) {
    ColliderField field;
    std::array<engine::RaycastHit, 5> hits{};
    for (auto _ : state) {
        const int n = physics::Physics::RaycastNonAlloc(field.ray, hits, field.length, 1 << 8);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(hits[0].distance);
    }
    state.SetItemsProcessed(state.iterations() * kColliders);
}
BENCHMARK(BM_ObstructionRay1000Colliders);

void BM_ObstructionRay1000CollidersBruteForce(benchmark::State& state) {
    ColliderField field;
    std::array<float, 5> nearest{};
    for (auto _ : state) {
        int count = 0;
        for (const auto& shape : field.shapes) {
            auto hit = physics::RaycastShape(shape, field.ray.origin, field.ray.direction, field.length);
            if (!hit) continue;
            // Keep the 5 nearest, sorted.
            int at = std::min(count, 4);
            if (count == 5 && hit->distance >= nearest[4]) continue;
            while (at > 0 && nearest[at - 1] > hit->distance) {
                nearest[at] = nearest[at - 1];
                --at;
            }
            nearest[at] = hit->distance;
            count = std::min(count + 1, 5);
        }
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(nearest[0]);
    }
    state.SetItemsProcessed(state.iterations() * kColliders);
}
BENCHMARK(BM_ObstructionRay1000CollidersBruteForce);

}  // namespace

BENCHMARK_MAIN();
