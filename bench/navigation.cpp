// Navigation costs.
//
// BM_MoveComponents200: one engine frame with 200 MoveComponents navigating a 100 x 100 m mesh
// (pillars to wind round), each given a new far destination as it arrives. The counter
// "x_budget" is the frame's share of the 16.6 ms budget of 60 fps. Its reference,
// BM_DetourFollow200, runs the bare Detour work of the same 200 agents over the same mesh: move
// the corridor by one step and find the next corners.
//
// BM_PathQueryWrapper / BM_PathQueryDetour: one path query (nearest polygons of both ends, the
// polygon path and its corners) through NavMesh::CalculatePath and by calling Detour directly,
// over the same mesh and the same pairs of points.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "lua/libs/movement/MoveComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTestFloors.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLibrary.h"

using namespace stalwyn;

namespace {

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetSeconds = 1.0 / 60.0;

// Each pillar is a 4 x 4 square centred on a multiple of 20: i = -2 gives -42 to -38, i = 2 gives
// 38 to 42. The five steps on each axis make 25 holes inside the 100 x 100 floor.
std::vector<test::FloorHole> Pillars() {
    std::vector<test::FloorHole> holes;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            holes.push_back({i * 20.0f - 2, j * 20.0f - 2, i * 20.0f + 2, j * 20.0f + 2});
    return holes;
}

/// The mesh, registered and built once per benchmark.
struct Arena {
    // Registration has to precede the build, and the build has to precede RandomPoint or any use
    // of the NavWorld query. The benchmarks declare their Arena first, so it is destroyed last,
    // after the locals that work on the mesh.
    Arena() {
        nav::NavMesh::AddNavMeshData(test::GridFloor(-50, -50, 50, 50, 2.0f, Pillars()));
        nav::NavWorld::Get().EnsureBuilt();
    }
    ~Arena() { nav::NavMesh::RemoveAllNavMeshData(); }
};

/// The timed seconds per iteration as a share of the frame budget.
void SetBudgetShare(benchmark::State& state, std::chrono::duration<double> timed) {
    // The guard avoids dividing by zero iterations. For example, 0.5 s over 100 iterations is 5 ms
    // each, and 0.005 / (1/60) gives a share of 0.3.
    if (state.iterations() > 0)
        state.counters["x_budget"] = timed.count() / double(state.iterations()) / kBudgetSeconds;
}

// Draws points until one samples onto the mesh, so an Arena must be alive or the loop has nothing
// to hit. The number of draws varies with the rejections. The result is the sampled position, not
// the raw draw.
Vector3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-45.0f, 45.0f);
    for (;;) {
        Vector3 p(d(rng), 0.0f, d(rng));
        nav::NavMeshHit hit;
        if (nav::NavMesh::SamplePosition(p, hit, 0.5f, nav::AllAreas)) return hit.position;
    }
}

void BM_MoveComponents200(benchmark::State& state) {
    Arena arena;
    std::mt19937 rng(7);
    auto ground = engine::Node::Create("Ground");
    // A box 1 high centred at y = -0.5 has its top at y = 0, the height at which RandomPoint draws
    // its points.
    ground->setPosition({0, -0.5f, 0});
    ground->AddComponent<physics::BoxCollider>()->size = {100, 1, 100};
    // The physics library's trigger step runs each fixed step, as in the client.
    if (!engine::Engine::Get().running(physics::PhysicsLibrary())) engine::Engine::Get().Start(physics::PhysicsLibrary());
    std::vector<std::shared_ptr<MoveComponent>> movers;
    // The arrival callbacks hold a reference to this vector, so it must outlive every navigation
    // they belong to and must not be resized.
    std::vector<char> idle(kAgents, 0);
    for (int i = 0; i < kAgents; ++i) {
        auto n = engine::Node::Create("Agent");
        n->setPosition(RandomPoint(rng));
        movers.push_back(n->AddComponent<MoveComponent>());
    }
    engine::Engine::Get().Step(kFrame);  // Start
    auto send = [&](int i) {
        const Vector3 goal = RandomPoint(rng);
        // Cleared before the call, so that a callback running inside NavigateToTarget keeps its 1
        // and the agent is sent again after the next step. The callback ignores its bool, so
        // either value marks the agent idle.
        idle[i] = 0;
        movers[i]->NavigateToTarget(goal.x, goal.y, goal.z, [&idle, i](bool) { idle[i] = 1; }, 0.3f);
    };
    for (int i = 0; i < kAgents; ++i) send(i);
    std::chrono::duration<double> timed{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().Step(kFrame);
        // Only Step is added here. Choosing goals and calling NavigateToTarget happen after this
        // reading, so they count neither in the counter nor in the library's time.
        timed += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        for (int i = 0; i < kAgents; ++i)
            if (idle[i]) send(i);
        state.ResumeTiming();
    }
    SetBudgetShare(state, timed);
    // The nodes are destroyed while the mesh and the idle flags that the callbacks write to still
    // exist.
    for (auto& m : movers) engine::Object::DestroyImmediate(m->nodeShared());
    engine::Object::DestroyImmediate(ground);
}
BENCHMARK(BM_MoveComponents200)->Unit(benchmark::kMillisecond);

void BM_DetourFollow200(benchmark::State& state) {
    Arena arena;
    std::mt19937 rng(7);
    dtNavMeshQuery* q = nav::NavWorld::Get().query();
    dtQueryFilter filter;
    const float extents[3] = {1, 2, 1};
    struct Agent {
        dtPathCorridor corridor;
        Vector3 goal;
    };
    // A corridor owns the polygon buffer that init allocates. Holding agents by pointer lets the
    // vector grow without copying or moving a corridor.
    std::vector<std::unique_ptr<Agent>> agents;
    // Snaps both ends to their nearest polygons, finds the polygon path and loads it into the
    // corridor. Passing &from.x relies on x, y and z lying next to each other as three floats.
    auto plan = [&](Agent& a, Vector3 from) {
        a.goal = RandomPoint(rng);
        dtPolyRef s = 0, e = 0;
        float sp[3], ep[3];
        q->findNearestPoly(&from.x, extents, &filter, &s, sp);
        q->findNearestPoly(&a.goal.x, extents, &filter, &e, ep);
        dtPolyRef polys[256];
        int n = 0;
        q->findPath(s, e, sp, ep, &filter, polys, &n, 256);
        // reset places the agent at sp with a one-polygon path, so it must come before
        // setCorridor, which keeps that position and installs the real path and target. If no path
        // was found, the target stays at sp, findCorners then yields no corner, and the agent is
        // planned again.
        a.corridor.reset(s, sp);
        if (n > 0) a.corridor.setCorridor(ep, polys, n);
    };
    for (int i = 0; i < kAgents; ++i) {
        agents.push_back(std::make_unique<Agent>());
        // The capacity of 256 matches the limit given to findPath in plan, so a found path always
        // fits. init must run before plan uses the corridor.
        agents.back()->corridor.init(256);
        plan(*agents.back(), RandomPoint(rng));
    }
    float corners[32 * 3];
    unsigned char flags[32];
    dtPolyRef refs[32];
    std::chrono::duration<double> timed{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (auto& a : agents) {
            int n = a->corridor.findCorners(corners, flags, refs, 32, q, &filter);
            // findCorners drops leading corners that the agent is practically standing on, so zero
            // means there is nothing left to walk towards.
            if (n == 0) {
                state.PauseTiming();
                const float* p = a->corridor.getPos();
                // p points into the corridor itself. The Vector3 copies the values out before plan
                // resets the corridor.
                plan(*a, Vector3(p[0], p[1], p[2]));
                state.ResumeTiming();
                continue;
            }
            const float* p = a->corridor.getPos();
            float dir[3];
            dtVsub(dir, &corners[0], p);
            const float len = dtVlen(dir);
            // Arrival needs a single remaining corner that is the path's end and lies closer than
            // 0.3. A nearby corner in mid-path doesn't count.
            if (len < 0.3f && (flags[n - 1] & DT_STRAIGHTPATH_END) && n == 1) {
                state.PauseTiming();
                plan(*a, Vector3(p[0], p[1], p[2]));
                state.ResumeTiming();
                continue;
            }
            float next[3];
            // A step is 6 / 60 = 0.1 long. With the corner 2 away the factor is 0.05; with it 0.05
            // away the factor would be 2 and is capped at 1, so the step lands on the corner. The
            // lower bound on len prevents a division by zero.
            dtVmad(next, p, dir, std::min(1.0f, 6.0f * kFrame / std::max(len, 1e-5f)));
            // The move slides along the mesh surface, so the resulting position can differ from
            // next. The corridor's polygon path is adjusted to the new position as well.
            a->corridor.movePosition(next, q, &filter);
            benchmark::DoNotOptimize(a->corridor.getPos());
        }
        timed += std::chrono::steady_clock::now() - start;
    }
    SetBudgetShare(state, timed);
}
BENCHMARK(BM_DetourFollow200)->Unit(benchmark::kMillisecond);

// The fixed seed gives both path query benchmarks the same 64 pairs. RandomPoint samples the mesh,
// so the caller's Arena must already exist.
std::vector<std::pair<Vector3, Vector3>> QueryPairs() {
    std::mt19937 rng(11);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (int i = 0; i < 64; ++i) pairs.emplace_back(RandomPoint(rng), RandomPoint(rng));
    return pairs;
}

void BM_PathQueryWrapper(benchmark::State& state) {
    Arena arena;
    const auto pairs = QueryPairs();
    nav::NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps round: iteration 64 uses pair 0 again.
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(nav::NavMesh::CalculatePath(a, b, nav::AllAreas, path));
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_PathQueryWrapper);

void BM_PathQueryDetour(benchmark::State& state) {
    Arena arena;
    const auto pairs = QueryPairs();
    dtNavMeshQuery* q = nav::NavWorld::Get().query();
    dtQueryFilter filter;
    // Uses the same AllAreas mask that the wrapper benchmark passes to CalculatePath.
    nav::NavWorld::FillFilter(filter, nav::AllAreas);
    const float extents[3] = {1, 2, 1};
    dtPolyRef polys[512];
    float corners[256 * 3];
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        dtPolyRef s = 0, e = 0;
        float sp[3], ep[3];
        q->findNearestPoly(&a.x, extents, &filter, &s, sp);
        q->findNearestPoly(&b.x, extents, &filter, &e, ep);
        int n = 0, c = 0;
        q->findPath(s, e, sp, ep, &filter, polys, &n, 512);
        // The two null arguments skip the optional corner flags and polygon references. At most
        // 256 corners are written, which is what the array holds.
        q->findStraightPath(sp, ep, polys, n, corners, nullptr, nullptr, &c, 256);
        benchmark::DoNotOptimize(corners);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_PathQueryDetour);

}  // namespace

BENCHMARK_MAIN();
