// Navigation on the shared walled level: the mesh build, path queries and agents walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "support/WalledLevel.h"

namespace {

void BM_NavMeshBuild(benchmark::State& state) {
    const engine::NavMeshSource source = leveltest::NavSource(leveltest::MakeWalledLevel());
    for (auto _ : state) {
        auto mesh = engine::NavMesh::Build(source, {});
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// Start and end points scattered over the whole floor: the long queries as well as the short ones.
std::vector<engine::Vec3> FloorPoints(const leveltest::WalledLevel& level, int count) {
    leveltest::Draw draw(11);
    std::vector<engine::Vec3> points;
    while (static_cast<int>(points.size()) < count) {
        engine::Vec3 p{draw.Uniform(-19, 19), 0, draw.Uniform(-19, 19)};
        if (leveltest::Clear(level, p, 0.5f)) points.push_back(p);
    }
    return points;
}

void BM_NavFindPathStraight(benchmark::State& state) {
    const leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    auto mesh = engine::NavMesh::Build(leveltest::NavSource(level), {});
    const std::vector<engine::Vec3> points = FloorPoints(level, 257);
    std::vector<engine::Vec3> corners;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh->FindPath(points[i], points[i + 1], corners));
        i = (i + 1) % (points.size() - 1);
    }
}
BENCHMARK(BM_NavFindPathStraight)->Unit(benchmark::kMicrosecond);

// Twelve agents walking from point to point, each given its next point when it arrives; one iteration
// is one step of all of them.
void BM_NavAgentUpdate(benchmark::State& state) {
    const leveltest::WalledLevel level = leveltest::MakeWalledLevel();
    std::shared_ptr<const engine::NavMesh> mesh = engine::NavMesh::Build(leveltest::NavSource(level), {});
    const std::vector<engine::Vec3> points = FloorPoints(level, 64);
    std::vector<std::unique_ptr<engine::NavAgent>> agents;
    std::vector<size_t> next;
    for (size_t k = 0; k < level.movers.size(); ++k) {
        agents.push_back(std::make_unique<engine::NavAgent>(mesh, level.movers[k]));
        next.push_back(k * 5 % points.size());
        agents.back()->SetDestination(points[next.back()]);
    }
    for (auto _ : state)
        for (size_t k = 0; k < agents.size(); ++k) {
            engine::NavAgent& agent = *agents[k];
            if (!agent.HasPath() && !agent.PathPending()) {
                next[k] = (next[k] + 1) % points.size();
                agent.SetDestination(points[next[k]]);
            }
            agent.Update(0.02f);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(agents.size()));
}
BENCHMARK(BM_NavAgentUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
