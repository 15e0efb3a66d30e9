/*
 * Finds cheapest routes in a directed graph given as weighted edges between integer node ids.
 * PrepareEdgesList turns the edges into a node list and outgoing edges per node, which the
 * searches then only read. A search fills a table of distances and predecessors, by heap in
 * RunHeap or by repeated scanning in RunScan, and Route or Nearest reads the node sequence out of
 * it. The cost reasoning of both searches relies on weights that are not negative.
 */
#include "foundation/pathfinding/Dijkstra.h"

#include "foundation/pathfinding/BinaryTree.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Brannock::Engine::Utilities::Algorithms
{

Dijkstra::Dijkstra(const std::vector<Edge>* edges)
{
    PrepareEdgesList(edges);
}

void Dijkstra::PrepareEdgesList(const std::vector<Edge>* edges)
{
    // The null test comes before the clearing, so a failed call leaves the existing graph as it
    // was.
    if (edges == nullptr)
    {
        throw std::invalid_argument("Dijkstra: the edge list is null");
    }
    m_Edges.clear();
    m_NodesIndex.clear();
    std::set<std::int32_t> known;
    for (const Edge& edge : *edges)
    {
        // Both ends are registered, because a node with only incoming edges still needs an entry
        // in the search tables. The set keeps each id once, in order of first appearance.
        if (known.insert(edge.FromNode).second)
        {
            m_NodesIndex.push_back(edge.FromNode);
        }
        if (known.insert(edge.ToNode).second)
        {
            m_NodesIndex.push_back(edge.ToNode);
        }
        // The edge is stored under its source only, so a two-way link needs two edges.
        m_Edges[edge.FromNode].push_back(edge);
    }
}

Dijkstra::Search Dijkstra::RunHeap(std::int32_t fromNode, const std::int32_t* stopAt) const
{
    using Tree = BinaryTree<std::int32_t>;
    Search search;
    Tree heap(Tree::SortModeIndexes::Ascending);
    std::map<std::int32_t, Tree::NodePtr> nodes;
    for (const std::int32_t id : m_NodesIndex)
    {
        // Every node enters the heap at once, all but the source as Unreached. If the source is
        // not in the graph, the first pop already ends the search.
        auto node = std::make_shared<Tree::Node>(Tree::Node{id, id == fromNode ? 0 : Unreached});
        heap.Append(node);
        nodes[id] = node;
        search.Previous[id] = -1;
    }
    for (;;)
    {
        const Tree::NodePtr u = heap.Pop();
        if (u == nullptr || u->Weight == Unreached)
        {
            break;
        }
        // A popped node has its final distance, so the search can stop here; nodes still in the
        // heap may hold provisional distances.
        if (stopAt != nullptr && u->Data == *stopAt)
        {
            break;
        }
        const auto out = m_Edges.find(u->Data);
        if (out == m_Edges.end())
        {
            continue;
        }
        for (const Edge& edge : out->second)
        {
            const std::int32_t d = u->Weight + edge.Weight;
            const Tree::NodePtr& to = nodes[edge.ToNode];
            // Only a strictly shorter way replaces the old one. With edges 1 to 2 of weight 5, 1
            // to 3 of 2 and 3 to 2 of 1, node 2 first gets 5, then 3 with node 3 as predecessor.
            if (to->Weight > d)
            {
                to->Weight = d;
                search.Previous[edge.ToNode] = edge.FromNode;
                // The weight must be written first, since Update places the node by its current
                // weight.
                heap.Update(to);
            }
        }
    }
    for (const auto& [id, node] : nodes)
    {
        search.Distance[id] = node->Weight;
    }
    heap.Dispose();
    return search;
}

Dijkstra::Search Dijkstra::RunScan(std::int32_t fromNode, const std::int32_t* stopAt) const
{
    Search search;
    for (const std::int32_t id : m_NodesIndex)
    {
        search.Distance[id] = id == fromNode ? 0 : Unreached;
        search.Previous[id] = -1;
    }
    std::set<std::int32_t> visited;
    for (;;)
    {
        std::int32_t best = 0;
        std::int32_t bestDistance = Unreached;
        for (const std::int32_t id : m_NodesIndex)
        {
            const std::int32_t distance = search.Distance[id];
            // On a tie the earlier node in m_NodesIndex wins, so this search may choose another
            // route of equal length than the heap does.
            if (!visited.contains(id) && distance < bestDistance)
            {
                best = id;
                bestDistance = distance;
            }
        }
        // The Unreached test has to come first: until a node is picked, best is just a placeholder
        // 0 that could match a real id.
        if (bestDistance == Unreached || (stopAt != nullptr && best == *stopAt))
        {
            break;
        }
        visited.insert(best);
        const auto out = m_Edges.find(best);
        if (out == m_Edges.end())
        {
            continue;
        }
        for (const Edge& edge : out->second)
        {
            const std::int32_t d = bestDistance + edge.Weight;
            if (search.Distance[edge.ToNode] > d)
            {
                search.Distance[edge.ToNode] = d;
                search.Previous[edge.ToNode] = edge.FromNode;
            }
        }
    }
    return search;
}

std::vector<std::int32_t> Dijkstra::Route(const Search& search, std::int32_t toNode)
{
    std::vector<std::int32_t> route;
    const auto distance = search.Distance.find(toNode);
    // An unknown or unreached target gives an empty route, while a route from a node to itself
    // holds that one node.
    if (distance == search.Distance.end() || distance->second == Unreached)
    {
        return route;
    }
    // Predecessors lead from the target back to the source, whose -1 ends the walk.
    for (std::int32_t v = toNode; v != -1;)
    {
        route.push_back(v);
        const auto previous = search.Previous.find(v);
        v = previous == search.Previous.end() ? -1 : previous->second;
    }
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<std::int32_t> Dijkstra::Nearest(const Search& search, const std::vector<std::int32_t>& toNodes)
{
    const std::int32_t* chosen = nullptr;
    std::int32_t chosenDistance = Unreached;
    for (const std::int32_t& node : toNodes)
    {
        const auto distance = search.Distance.find(node);
        if (distance == search.Distance.end())
        {
            // Unlike the single-target search, an unknown id in the list throws.
            throw std::invalid_argument("Dijkstra: a target is not a node of the graph");
        }
        // Among equally near targets the first in the list wins. If none is reachable, or the list
        // is empty, chosen stays null and the route is empty.
        if (distance->second < chosenDistance)
        {
            chosen = &node;
            chosenDistance = distance->second;
        }
    }
    return chosen == nullptr ? std::vector<std::int32_t>{} : Route(search, *chosen);
}

std::vector<std::int32_t> Dijkstra::FindPath(std::int32_t fromNode, std::int32_t toNode) const
{
    return Route(RunHeap(fromNode, &toNode), toNode);
}

std::vector<std::int32_t> Dijkstra::FindPath(std::int32_t fromNode, const std::vector<std::int32_t>& toNodes) const
{
    // Without a stop node the search covers everything reachable, so the distances of all targets
    // are final before they are compared.
    return Nearest(RunHeap(fromNode, nullptr), toNodes);
}

std::vector<std::int32_t> Dijkstra::FindPathUsingOriginDijkstra(std::int32_t fromNode, std::int32_t toNode) const
{
    return Route(RunScan(fromNode, &toNode), toNode);
}

std::vector<std::int32_t> Dijkstra::FindPathUsingOriginDijkstra(std::int32_t fromNode,
                                                                const std::vector<std::int32_t>& toNodes) const
{
    return Nearest(RunScan(fromNode, nullptr), toNodes);
}

} // namespace Brannock::Engine::Utilities::Algorithms
