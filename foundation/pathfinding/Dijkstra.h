#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{

// Least-weight routes over a small directed graph whose nodes are integer ids (the maps of the
// world, joined by their transfers). The tables are built once and never change; every search keeps
// its own state, so searches can be repeated.
class Dijkstra
{
public:
    // A directed edge, usable only from FromNode to ToNode; the weight is not negative.
    struct Edge
    {
        std::int32_t FromNode = 0;
        std::int32_t ToNode = 0;
        std::int32_t Weight = 0;
    };

    static constexpr std::int32_t Unreached = 2147483647;

    // Throws std::invalid_argument for a null edge list.
    explicit Dijkstra(const std::vector<Edge>* edges);

    void PrepareEdgesList(const std::vector<Edge>* edges);

    // The node ids from fromNode to toNode, both included, along a route of least total weight;
    // empty when toNode cannot be reached.
    [[nodiscard]] std::vector<std::int32_t> FindPath(std::int32_t fromNode, std::int32_t toNode) const;
    // The route to whichever of the targets is nearest (the first on equal weights).
    [[nodiscard]] std::vector<std::int32_t> FindPath(std::int32_t fromNode,
                                                     const std::vector<std::int32_t>& toNodes) const;
    // The same questions answered by the classic scan for the nearest node; ties go to the node
    // listed first, so routes of equal weight may differ from the heap search's.
    [[nodiscard]] std::vector<std::int32_t> FindPathUsingOriginDijkstra(std::int32_t fromNode,
                                                                        std::int32_t toNode) const;
    [[nodiscard]] std::vector<std::int32_t> FindPathUsingOriginDijkstra(std::int32_t fromNode,
                                                                        const std::vector<std::int32_t>& toNodes) const;

    // Outgoing edges by node id, in input order.
    [[nodiscard]] const std::map<std::int32_t, std::vector<Edge>>& Edges() const { return m_Edges; }
    // Every node id in order of first appearance.
    [[nodiscard]] const std::vector<std::int32_t>& NodesIndex() const { return m_NodesIndex; }

private:
    struct Search
    {
        std::map<std::int32_t, std::int32_t> Distance;
        std::map<std::int32_t, std::int32_t> Previous;
    };
    // The heap search; stops at `stopAt` when given.
    Search RunHeap(std::int32_t fromNode, const std::int32_t* stopAt) const;
    Search RunScan(std::int32_t fromNode, const std::int32_t* stopAt) const;
    static std::vector<std::int32_t> Route(const Search& search, std::int32_t toNode);
    static std::vector<std::int32_t> Nearest(const Search& search, const std::vector<std::int32_t>& toNodes);

    std::map<std::int32_t, std::vector<Edge>> m_Edges;
    std::vector<std::int32_t> m_NodesIndex;
};

} // namespace Brannock::Engine::Utilities::Algorithms
