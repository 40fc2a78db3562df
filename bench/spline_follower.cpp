// The spline follower on 1 000 samples.
//
// Follower: one node following a four-curve spline, its position moved to each of 1 000
// normalised positions in turn (a change each time, so every sample places and turns the node
// along the spline). Reference: the same curves built once up front and evaluated in a plain
// loop with the same arithmetic (curve look-up by arc length, Bézier position and derivative,
// the knots' up vectors blended and squared to the tangent, the container's world transform,
// the look rotation), writing the same node. Goal: at most 1.5 times the reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/spline/SplineContainer.h"
#include "sequences/skill/playback/SplineAlong.h"

using namespace stalwyn;

namespace {

constexpr int kSamples = 1000;

struct Scene {
    std::shared_ptr<engine::Node> path = engine::Node::Create("Path");
    std::shared_ptr<engine::Node> rider = engine::Node::Create("Rider");
    std::shared_ptr<engine::SplineContainer> container = path->AddComponent<engine::SplineContainer>();
    std::shared_ptr<SplineAlong> along = rider->AddComponent<SplineAlong>();

    Scene() {
        path->setPosition({1, 2, 3});
        path->setEulerAngles({0, 30, 0});
        std::vector<engine::BezierKnot> knots(5);
        for (size_t i = 0; i < knots.size(); ++i) {
            const float x = static_cast<float>(i) * 4.0f;
            knots[i].Position = {x, static_cast<float>(i % 2), static_cast<float>(i) * 1.5f};
            knots[i].TangentIn = {-1.5f, 0, 0};
            knots[i].TangentOut = {1.5f, 0, 0};
            knots[i].Rotation = math::Euler({0, 0, static_cast<float>(i) * 10.0f});
        }
        container->spline().SetKnots(knots);
        along->m_Spline = container;
    }
};

float Sample(int i) { return (static_cast<float>(i) + 1.0f) / kSamples; }

void BM_SplineFollower(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            scene.along->m_Position = Sample(i);
            scene.along->UpdateTransform();
        }
        scene.along->m_Position = 0.0f;
        scene.along->lastPos = 0.0f;
        benchmark::DoNotOptimize(scene.rider->position());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_SplineFollower);

void BM_ReferenceBezierLoop(benchmark::State& state) {
    Scene scene;
    const engine::Spline& spline = scene.container->spline();
    std::vector<engine::BezierCurve> curves;
    std::vector<Vector3> ups;
    for (size_t c = 0; c < spline.CurveCount(); ++c) curves.push_back(spline.Curve(c));
    for (const auto& knot : spline.knots()) ups.push_back(knot.Rotation * Vector3(0, 1, 0));
    const Quaternion remap = glm::inverse(math::LookRotation({0, 0, 1}, {0, 1, 0}));
    engine::Node& rider = *scene.rider;
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            size_t c = 0;
            float u = 0.0f;
            spline.CurveAt(Sample(i), c, u);
            Vector3 position = curves[c].Position(u);
            Vector3 tangent = curves[c].Tangent(u);
            Vector3 up = ups[c] * (1.0f - u) + ups[(c + 1) % ups.size()] * u;
            const float tangentLength = glm::length(tangent);
            if (tangentLength > 1e-6f) {
                const Vector3 direction = tangent / tangentLength;
                const Vector3 square = up - glm::dot(up, direction) * direction;
                if (glm::length(square) > 1e-6f) up = square;
            }
            up = glm::normalize(up);
            const Matrix4x4 world = scene.path->localToWorldMatrix();
            position = Vector3(world * Vector4(position, 1.0f));
            tangent = Vector3(world * Vector4(tangent, 0.0f));
            up = scene.path->rotation() * up;
            const Vector3 forward = glm::length(tangent) <= 1e-5f ? Vector3(0.0f) : glm::normalize(tangent);
            rider.setPosition(position);
            rider.setRotation(math::LookRotation(forward, up) * remap);
        }
        benchmark::DoNotOptimize(rider.position());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ReferenceBezierLoop);

}  // namespace

BENCHMARK_MAIN();
