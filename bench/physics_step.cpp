// One physics step over n boxes, against Bullet's collision world doing the same work.
//
// The scene: n axis-aligned boxes (0.5 to 1.5 m a side) spread at a constant density over a
// slab that grows with n. Three in four are solid scenery that never moves; the rest are
// triggers drifting at a constant speed and bouncing off the slab's edges, every one of them
// moved every step. A step moves the drifters, then finds every overlapping pair with a trigger
// side (and reports them: our world raises its trigger events, Bullet's pairs are read from its
// contact manifolds into a list).
//
// BM_PhysicsStep/<n>: the moves and PhysicsWorld::Step.
// BM_BulletStep/<n>: the same moves written into a btCollisionWorld with a DBVT broadphase (the
//   scenery in its static set, static-static pairs filtered out, as a game configures it), then
//   performDiscreteCollisionDetection and the pairs with a contact at or inside the surface.
// Both check once, before timing, that they report the same pairs as a brute-force loop over the
// same boxes ("mismatched_pairs" must read 0) and give the pair count as "pairs".
//
// BM_PhysicsGrowth / BM_BulletGrowth: the step at 1 000, 4 000 and 16 000 boxes, timed inside
// one benchmark, with the least-squares exponent of time against n as the counter "exponent".
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace stalwyn;

namespace {

constexpr int kSizes[] = {1000, 4000, 16000};

/// The boxes and their motion, shared by both sides so they do the very same moves.
struct Scene {
    struct Box {
        Vector3 position, size, velocity;
        bool moving = false;
    };
    std::vector<Box> boxes;
    float side = 0.0f;

    explicit Scene(int n) {
        std::mt19937 rng(1234u + static_cast<unsigned>(n));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        side = std::sqrt(static_cast<float>(n)) * 2.0f;
        boxes.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < boxes.size(); ++i) {
            Box& b = boxes[i];
            b.position = Vector3(unit(rng) * side, unit(rng) * 2.0f, unit(rng) * side);
            b.size = Vector3(0.5f + unit(rng), 0.5f + unit(rng), 0.5f + unit(rng));
            b.moving = i % 4 == 0;
            const float angle = unit(rng) * 6.2831853f;
            if (b.moving) b.velocity = Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 0.05f;
        }
    }
    /// Moves every drifter one step; calls moved(index) for each.
    template <class Moved>
    void Advance(Moved&& moved) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            Box& b = boxes[i];
            if (!b.moving) continue;
            b.position += b.velocity;
            for (int axis : {0, 2})
                if (b.position[axis] < 0.0f || b.position[axis] > side) b.velocity[axis] = -b.velocity[axis];
            moved(i);
        }
    }
    /// Pairs (lower index first) of boxes that overlap and have a moving (trigger) side.
    std::set<std::pair<int, int>> BruteForcePairs() const {
        std::set<std::pair<int, int>> out;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (!boxes[i].moving && !boxes[j].moving) continue;
                const Vector3 d = glm::abs(boxes[i].position - boxes[j].position);
                const Vector3 reach = (boxes[i].size + boxes[j].size) * 0.5f;
                if (d.x <= reach.x && d.y <= reach.y && d.z <= reach.z) out.emplace(int(i), int(j));
            }
        return out;
    }
};

size_t Mismatch(const std::set<std::pair<int, int>>& a, const std::set<std::pair<int, int>>& b) {
    std::vector<std::pair<int, int>> diff;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff));
    return diff.size();
}

// --- our world ---------------------------------------------------------------------------------

struct OurWorld {
    Scene scene;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<int> indexOfId;  // instance id -> box, for comparing pairs

    explicit OurWorld(int n) : scene(n) {
        engine::Engine::Reset();
        nodes.reserve(scene.boxes.size());
        for (const auto& b : scene.boxes) {
            auto node = engine::Node::Create("Box");
            node->setPosition(b.position);
            auto box = node->AddComponent<physics::BoxCollider>();
            box->size = b.size;
            box->isTrigger = b.moving;
            nodes.push_back(node);
        }
    }
    ~OurWorld() {
        for (auto& node : nodes) engine::Object::DestroyImmediate(node);
        engine::Engine::Reset();
    }
    void Step() {
        scene.Advance([&](size_t i) { nodes[i]->setPosition(scene.boxes[i].position); });
        physics::PhysicsWorld::Get().Step();
    }
    std::set<std::pair<int, int>> Pairs() const {
        std::vector<int32_t> ids;
        for (const auto& node : nodes) ids.push_back(node->GetComponent<physics::BoxCollider>()->GetInstanceID());
        std::set<std::pair<int, int>> out;
        for (const auto& [a, b] : physics::PhysicsWorld::Get().triggerPairs()) {
            const int i = int(std::find(ids.begin(), ids.end(), a) - ids.begin());
            const int j = int(std::find(ids.begin(), ids.end(), b) - ids.begin());
            out.emplace(std::min(i, j), std::max(i, j));
        }
        return out;
    }
};

// --- Bullet ------------------------------------------------------------------------------------

struct BulletWorld {
    Scene scene;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::pair<int, int>> pairs;  // what one step reports

    explicit BulletWorld(int n) : scene(n) {
        world.setForceUpdateAllAabbs(false);
        for (size_t i = 0; i < scene.boxes.size(); ++i) {
            const auto& b = scene.boxes[i];
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                  btVector3(b.position.x, b.position.y, b.position.z)));
            object->setUserIndex(static_cast<int>(i));
            if (b.moving) {
                object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
            } else {
                object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                object->setActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            }
            objects.push_back(std::move(object));
        }
    }
    ~BulletWorld() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    void Step() {
        scene.Advance([&](size_t i) {
            const Vector3& p = scene.boxes[i].position;
            objects[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
        });
        world.performDiscreteCollisionDetection();
        pairs.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() <= 0.0f) {
                    const int a = manifold->getBody0()->getUserIndex();
                    const int b = manifold->getBody1()->getUserIndex();
                    pairs.emplace_back(std::min(a, b), std::max(a, b));
                    break;
                }
        }
    }
    std::set<std::pair<int, int>> Pairs() const { return {pairs.begin(), pairs.end()}; }
};

template <class World>
void Check(benchmark::State& state, World& world) {
    world.Step();
    const auto pairs = world.Pairs();
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["mismatched_pairs"] = static_cast<double>(Mismatch(pairs, world.scene.BruteForcePairs()));
}

template <class World>
void RunStep(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    Check(state, world);
    for (auto _ : state) world.Step();
}

void BM_PhysicsStep(benchmark::State& state) { RunStep<OurWorld>(state); }
void BM_BulletStep(benchmark::State& state) { RunStep<BulletWorld>(state); }
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

/// Seconds per step at n boxes: the least of a few runs of a batch of steps.
template <class World>
double SecondsPerStep(int n) {
    World world(n);
    world.Step();
    const int steps = std::max(8, 160000 / n);
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int s = 0; s < steps; ++s) world.Step();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps);
    }
    return best;
}

template <class World>
void RunGrowth(benchmark::State& state) {
    double exponent = 0.0;
    for (auto _ : state) {
        std::vector<double> x, y;
        for (int n : kSizes) {
            x.push_back(std::log(double(n)));
            y.push_back(std::log(SecondsPerStep<World>(n)));
        }
        const double mx = (x[0] + x[1] + x[2]) / 3.0, my = (y[0] + y[1] + y[2]) / 3.0;
        double sxy = 0.0, sxx = 0.0;
        for (size_t i = 0; i < x.size(); ++i) {
            sxy += (x[i] - mx) * (y[i] - my);
            sxx += (x[i] - mx) * (x[i] - mx);
        }
        exponent = sxy / sxx;
    }
    state.counters["exponent"] = exponent;
}

void BM_PhysicsGrowth(benchmark::State& state) { RunGrowth<OurWorld>(state); }
void BM_BulletGrowth(benchmark::State& state) { RunGrowth<BulletWorld>(state); }
BENCHMARK(BM_PhysicsGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
