// PathFinder.FindPath on a 512 x 512 map grid with obstacles, and a cross-map route over 50 maps, per call.
// Goal: a grid path under 1 ms.
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/core/World.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/nav/PathFinder.h"
#include "world/scene/GScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::PathFinder;
using Brannock::Game::Objects::GScene;

constexpr int Cells = 512;

// Walls every 128 cells with a gap every 128, 15 % scattered blocks from a fixed seed, open borders round
// the ends.
std::vector<std::uint8_t> Obstructions()
{
    // The array holds x * Cells + y, column after column, so cell (1, 2) is byte 514. The loops
    // walk x outside and y inside, in that same order.
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(Cells) * Cells, 0);
    std::mt19937 rng(512u);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int x = 0; x < Cells; ++x)
    {
        for (int y = 0; y < Cells; ++y)
        {
            // Walls stand at x = 64, 192, 320 and 448. The gap is y % 128 from 0 to 16, so each
            // wall has openings 17 cells wide, the first at y = 0 to 16.
            const bool wall = x % 128 == 64 && (y % 128) > 16;
            // Drawn for every cell, walls and open corners included, so moving a wall leaves the
            // scattered blocks elsewhere where they were. Values 0 to 14 of 0 to 99 give the 15 %.
            const bool scattered = percent(rng) < 15;
            // Clears 12 x 12 cells at the low corner and 15 x 15 (497 to 511) at the high one,
            // whatever the draw said.
            const bool nearEnd = (x < 12 && y < 12) || (x > Cells - 16 && y > Cells - 16);
            cells[static_cast<std::size_t>(x) * Cells + static_cast<std::size_t>(y)] =
                !nearEnd && (wall || scattered) ? 1 : 0;
        }
    }
    return cells;
}

// Sets up the global state that the static PathFinder calls rely on. Each benchmark function
// builds its own before its timing loop, so loading is not measured.
struct Fixture
{
    Fixture()
    {
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Stage::WorldOptions options;
        options.EchoConsole = false;
        World = std::make_unique<Stage::World>(options);
        Stage::Testing::BundleBuilder data("Data");
        const int units = (Cells - 1) * GScene::CellSize;
        data.Text("Terrain.xml", "<Terrain><Base Width='" + std::to_string(units) + "' Height='" +
                                     std::to_string(units) + "'/></Terrain>");
        data.Bytes("Obs.bytes", Obstructions());
        data.Bytes("Region.bytes", std::vector<std::uint8_t>(static_cast<std::size_t>(Cells) * Cells, 1));
        Scene = GScene::Create(1);
        Scene->LoadComponents(data.Load(), "Bench");
        SessionData::SetScene(Scene);

        // 50 maps in a ring of portals, NPC shortcuts every fifth map and a few teleport items.
        std::string autoPath = "<AutoPath>";
        for (int map = 1; map <= 50; ++map)
        {
            // Closes the ring: map 50 leads to map 1.
            const int next = map % 50 + 1;
            // Both directions share this position. Map 2 therefore has its way back to 1 at x = 10
            // and its way on to 3 at x = 20.
            const std::string pos = "FromPosX='" + std::to_string(map * 10) + "' FromPosY='5' ToPosX='1' ToPosY='1'";
            autoPath +=
                "<Portal FromMapID='" + std::to_string(map) + "' ToMapID='" + std::to_string(next) + "' " + pos + "/>";
            autoPath +=
                "<Portal FromMapID='" + std::to_string(next) + "' ToMapID='" + std::to_string(map) + "' " + pos + "/>";
            if (map % 5 == 0)
            {
                // A one-way jump ten maps ahead, wrapped: 5 leads to 15, 45 to 5 and 50 to 10.
                autoPath += "<NPC FromMapID='" + std::to_string(map) + "' ToMapID='" +
                            std::to_string((map + 9) % 50 + 1) + "' " + pos + "/>";
            }
        }
        autoPath += "<Item FromMapID='1' ToMapID='25' FromPosX='0' FromPosY='0' ToPosX='0' ToPosY='0'/></AutoPath>";
        Stage::Testing::BundleBuilder config("Config");
        config.Text("AutoPath.xml", autoPath);
        PathFinder::ReadData(config.Load());
    }
    ~Fixture()
    {
        // Takes down in reverse order of the constructor: the session lets go of the scene first,
        // and the world goes after it.
        SessionData::SetScene(nullptr);
        Scene.reset();
        World.reset();
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }

    std::unique_ptr<Stage::World> World;
    std::shared_ptr<GScene> Scene;
};

void GridPath(benchmark::State& state)
{
    Fixture fixture;
    const Stage::Vector2Int from{5 * 32, 5 * 32};
    const Stage::Vector2Int to{(Cells - 6) * 32 + 7, (Cells - 6) * 32 + 9};
    // Counted in steps of 32, the trips cross four walls, two walls and one wall. Only the first
    // has both ends in the cleared corners. DenseRange below must match the number of trips.
    const std::vector<std::pair<Stage::Vector2Int, Stage::Vector2Int>> trips{
        {from, to}, {{5 * 32, 5 * 32}, {300 * 32, 40 * 32}}, {{100 * 32, 480 * 32}, {250 * 32, 10 * 32}}};
    std::size_t found = 0;
    std::size_t waypoints = 0;
    const auto& trip = trips[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
    {
        const auto path = PathFinder::FindPath(trip.first, trip.second);
        found += path ? 1 : 0;
        waypoints += path ? path->size() : 0;
        benchmark::DoNotOptimize(path);
    }
    // Averaged over the iterations, so 1 means that every call found a path and 0 that the time is
    // that of failed searches.
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    state.counters["waypoints"] =
        benchmark::Counter(static_cast<double>(waypoints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GridPath)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void CrossMapRoute(benchmark::State& state)
{
    Fixture fixture;
    std::size_t length = 0;
    for (auto _ : state)
    {
        // Either way round the ring takes 25 steps; with the NPC jumps 5 to 15 to 25 the shortest
        // chain is 7.
        const auto route = PathFinder::FindPathWithoutTeleportItem(2, 27);
        length += route ? route->size() : 0;
        benchmark::DoNotOptimize(route);
    }
    state.counters["maps"] = benchmark::Counter(static_cast<double>(length), benchmark::Counter::kAvgIterations);
}
BENCHMARK(CrossMapRoute)->Unit(benchmark::kMicrosecond);

void TransferChoice(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        // On map 10, x = 95 lies midway between the portal to 9 at x = 90 and, at x = 100, both
        // the portal to 11 and the NPC straight to 20.
        benchmark::DoNotOptimize(PathFinder::GetCommonPath(10, {95.0f, 5.0f}, 20));
    }
}
BENCHMARK(TransferChoice)->Unit(benchmark::kMicrosecond);

} // namespace
