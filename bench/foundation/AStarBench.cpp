// The path finder against Boost.Graph's astar_search on the same grid, costs and estimate.
#include "foundation/pathfinding/AStarPathFinder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>

#if CLIENT_BENCH_BOOST_GRAPH
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#endif

namespace
{

using Brannock::Engine::Utilities::Algorithms::AStarPathFinder;
using Brannock::Engine::Utilities::Algorithms::ByteGrid;

// Offsets as {x, y}: the four straight steps first, then the four diagonal ones.
constexpr std::array<std::array<int, 2>, 8> Steps{
    {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

// 30 % of the cells blocked, from a fixed seed; the corners' surroundings are kept open.
std::shared_ptr<ByteGrid> ObstacleGrid(int size)
{
    auto grid = std::make_shared<ByteGrid>(size, size);
    // The size is part of the seed, so each size has its own pattern, the same in every run.
    std::mt19937 rng(20261226u + static_cast<unsigned>(size));
    std::uniform_int_distribution<int> percent(0, 99);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const bool nearCorner = (x < 3 && y < 3) || (x >= size - 3 && y >= size - 3);
            // 1 blocks a cell and 0 leaves it open. Near the corners no number is drawn, because
            // the && stops early; drawing one there would shift the pattern of all later cells.
            grid->Set(x, y, !nearCorner && percent(rng) < 30 ? 1 : 0);
        }
    }
    return grid;
}

#if CLIENT_BENCH_BOOST_GRAPH
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// The same moves as the finder: eight steps into passable cells, costing the entered cell's value.
Graph GridGraph(const ByteGrid& grid)
{
    // The width serves for both axes, so the grid must be square. Cell (x, y) becomes vertex y *
    // size + x: with size 256, cell (3, 2) is vertex 515.
    const int size = grid.Width();
    Graph graph(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            for (const auto& step : Steps)
            {
                const int nx = x + step[0];
                const int ny = y + step[1];
                // Contains has to come first, as steps from the border lead outside the grid.
                // Blocked cells get no incoming edges, so their own outgoing edges can't be
                // reached.
                if (grid.Contains(nx, ny) && grid.At(nx, ny) != 1)
                {
                    boost::add_edge(static_cast<Vertex>(y * size + x), static_cast<Vertex>(ny * size + nx),
                                    static_cast<int>(grid.At(nx, ny)), graph);
                }
            }
        }
    }
    return graph;
}

// Thrown to end the search, as astar_search would otherwise go on until its queue is empty.
struct Goal
{
};

class StopAtGoal : public boost::default_astar_visitor
{
public:
    explicit StopAtGoal(Vertex goal) : m_Goal(goal) {}
    // Called when a vertex is taken from the queue, at which point its predecessors already lead
    // back to the source.
    void examine_vertex(Vertex v, const Graph&) const
    {
        if (v == m_Goal)
        {
            throw Goal{};
        }
    }

private:
    Vertex m_Goal;
};

class Estimate : public boost::astar_heuristic<Graph, int>
{
public:
    // Turns the vertex number back into a cell: with size 256, vertex 515 gives x = 515 % 256 = 3
    // and y = 515 / 256 = 2.
    Estimate(int size, Vertex goal)
        : m_Size(size), m_GoalX(static_cast<int>(goal) % size), m_GoalY(static_cast<int>(goal) / size)
    {
    }
    int operator()(Vertex v) const
    {
        const int x = static_cast<int>(v) % m_Size;
        const int y = static_cast<int>(v) / m_Size;
        // Twice the Manhattan distance: from (0, 0) to (255, 255) it is 2 * (255 + 255) = 1020.
        return 2 * (std::abs(x - m_GoalX) + std::abs(y - m_GoalY));
    }

private:
    int m_Size;
    int m_GoalX;
    int m_GoalY;
};
#endif

// range(0): grid size. range(1): searches per engine per turn. With 1 the two engines alternate
// search by search, so each starts with caches the other has filled (as a search among other frame
// work would); with 8 each runs its searches back to back on its own warm working set.
void AStarAgainstBoostGraph(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int turn = static_cast<int>(state.range(1));
    state.SetLabel(turn == 1 ? "alternating" : "back to back");
    const auto grid = ObstacleGrid(size);
    AStarPathFinder finder(grid);
    // As many as the grid has cells, so the limit grows with the benchmark's size.
    finder.SetSearchLimit(size * size);
    const Stage::Vector2Int start{0, 0};
    const Stage::Vector2Int end{size - 1, size - 1};
    using Clock = std::chrono::steady_clock;
    // Timed by hand for each engine, since the benchmark's own time covers both together.
    Clock::duration ours{};

#if CLIENT_BENCH_BOOST_GRAPH
    const Graph graph = GridGraph(*grid);
    const auto vertices = boost::num_vertices(graph);
    // Allocated once, outside the timing, but astar_search initialises them for all vertices at
    // the start of each call, and that is part of its time.
    std::vector<Vertex> predecessors(vertices);
    std::vector<int> distances(vertices);
    const Vertex source = 0;
    // The last vertex, size * size - 1, is the cell (size - 1, size - 1), the same goal the finder
    // gets.
    const Vertex goal = static_cast<Vertex>(vertices - 1);
    Clock::duration boostTime{};
#endif

    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        for (int i = 0; i < turn; ++i)
        {
            auto path = finder.FindPath(start, end);
            if (!path)
            {
                state.SkipWithError("the finder found no path");
                return;
            }
            benchmark::DoNotOptimize(path);
        }
        ours += Clock::now() - t0;

#if CLIENT_BENCH_BOOST_GRAPH
        const auto b0 = Clock::now();
        bool reached = true;
        for (int i = 0; i < turn; ++i)
        {
            try
            {
                boost::astar_search(graph, source, Estimate(size, goal),
                                    boost::predecessor_map(predecessors.data())
                                        .distance_map(distances.data())
                                        .visitor(StopAtGoal(goal)));
                // Reached only when the search returns without throwing, so the goal was not
                // found. One such search in a turn is enough to fail the run.
                reached = false;
            }
            catch (const Goal&)
            {
            }
        }
        boostTime += Clock::now() - b0;
        if (!reached)
        {
            state.SkipWithError("Boost.Graph found no path");
            return;
        }
        benchmark::DoNotOptimize(predecessors.data());
#endif
    }
    // Total searches per engine: 100 iterations with a turn of 8 make 800, so the counters give
    // milliseconds for one search whatever the turn.
    const auto iterations = static_cast<double>(state.iterations()) * turn;
    const auto ms = [iterations](Clock::duration d)
    { return std::chrono::duration<double, std::milli>(d).count() / iterations; };
    state.counters["ours_ms"] = ms(ours);
#if CLIENT_BENCH_BOOST_GRAPH
    state.counters["boost_ms"] = ms(boostTime);
    // Goal: at least 3.
    state.counters["boost_over_ours"] = ms(boostTime) / ms(ours);
#endif
}

// Each size runs in both modes. The unit applies to the benchmark's own time; the counters are in
// milliseconds regardless.
BENCHMARK(AStarAgainstBoostGraph)
    ->Args({256, 1})
    ->Args({256, 8})
    ->Args({1024, 1})
    ->Args({1024, 8})
    ->Unit(benchmark::kMillisecond);

} // namespace
