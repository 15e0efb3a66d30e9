/*
 * Checks shortest routes over directed weighted edges, and the binary heap with its index lookup.
 * Routes come from two searches that agree on cost but may choose differently between equal
 * routes. An unreachable node gives an empty route, while a missing edge list throws. The heap
 * tests change node weights through shared pointers and then call Update, since the heap can't
 * notice such a change by itself.
 */
#include "foundation/pathfinding/BinaryTree.h"
#include "foundation/pathfinding/Dijkstra.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using Brannock::Engine::Utilities::Algorithms::BinaryTree;
using Brannock::Engine::Utilities::Algorithms::Dijkstra;
using Route = std::vector<std::int32_t>;
using Tree = BinaryTree<int>;

TEST(DijkstraTests, RoutesFollowDirectedEdgesAndLeastWeight)
{
    // An edge is start, end, weight. From 1 to 4 the way through 3 costs 10 + 1 = 11, against 201
    // through 2 and 3.
    const std::vector<Dijkstra::Edge> edges{{1, 2, 100}, {2, 3, 100}, {1, 3, 10}, {3, 4, 1}, {4, 1, 1}, {5, 6, 1}};
    const Dijkstra router(&edges);
    EXPECT_EQ(router.NodesIndex(), (Route{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(router.FindPath(1, 4), (Route{1, 3, 4}));
    EXPECT_EQ(router.FindPath(2, 1), (Route{2, 3, 4, 1}));
    EXPECT_EQ(router.FindPath(3, 3), (Route{3}));
    EXPECT_TRUE(router.FindPath(6, 5).empty()) << "edges are directed";
    EXPECT_TRUE(router.FindPath(1, 6).empty());
    EXPECT_TRUE(router.FindPath(99, 1).empty()) << "an unknown start reaches nothing";
    EXPECT_TRUE(router.FindPath(1, 99).empty());
    EXPECT_EQ(router.FindPathUsingOriginDijkstra(2, 1), (Route{2, 3, 4, 1}));
    // Searches leave the router unchanged.
    EXPECT_EQ(router.FindPath(1, 4), (Route{1, 3, 4}));
}

TEST(DijkstraTests, TiesDifferBetweenTheHeapAndTheScan)
{
    // Both routes cost 10, so the tie rule alone decides: the first search goes through 3, the
    // second through 2.
    const std::vector<Dijkstra::Edge> edges{{1, 2, 5}, {1, 3, 5}, {2, 4, 5}, {3, 4, 5}};
    const Dijkstra router(&edges);
    EXPECT_EQ(router.FindPath(1, 4), (Route{1, 3, 4}));
    EXPECT_EQ(router.FindPathUsingOriginDijkstra(1, 4), (Route{1, 2, 4}));
}

TEST(DijkstraTests, SeveralTargetsGiveTheNearest)
{
    const std::vector<Dijkstra::Edge> edges{{1, 2, 10}, {1, 3, 1}, {4, 5, 1}};
    const Dijkstra router(&edges);
    // Node 3 at cost 1 beats node 2 at cost 10, although 2 is listed first.
    EXPECT_EQ(router.FindPath(1, Route{2, 3}), (Route{1, 3}));
    EXPECT_EQ(router.FindPathUsingOriginDijkstra(1, Route{2, 3}), (Route{1, 3}));
    EXPECT_TRUE(router.FindPath(1, Route{4, 5}).empty());
    // An unknown node in a target list throws, whereas an unknown single target just gives an
    // empty route.
    EXPECT_THROW((void)router.FindPath(1, Route{99}), std::invalid_argument);
    EXPECT_THROW(Dijkstra(nullptr), std::invalid_argument);
}

TEST(BinaryTreeTests, EqualWeightsClimbAboveEqualAncestors)
{
    Tree tree(Tree::SortModeIndexes::Ascending);
    std::vector<Tree::NodePtr> nodes;
    int data = 0;
    // The last 3 enters below the 5, passes it, then also passes the equal 3 at the root. Data
    // numbers the nodes by insertion, so the pops give 3, 1, 0, 2.
    for (const int weight : {5, 3, 8, 3})
    {
        nodes.push_back(std::make_shared<Tree::Node>(Tree::Node{data++, weight}));
        tree.Append(nodes.back());
    }
    EXPECT_EQ(tree.Root(), nodes[3]) << "the second 3 climbs above the first";
    std::vector<int> popped;
    while (!tree.IsEmpty())
    {
        const auto node = tree.Pop();
        popped.push_back(node->Data);
        // A popped node must also leave the index lookup.
        EXPECT_EQ(tree.IndexOf(node), -1);
    }
    EXPECT_EQ(popped, (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(tree.Pop(), nullptr);
}

TEST(BinaryTreeTests, UpdateLowersAndModesOrder)
{
    std::vector<Tree::NodePtr> nodes;
    for (int i = 0; i < 6; ++i)
    {
        nodes.push_back(std::make_shared<Tree::Node>(Tree::Node{i, 10 + i}));
    }
    Tree tree(&nodes, Tree::SortModeIndexes::Ascending);
    EXPECT_EQ(tree.NodeAt(-1), nullptr);
    EXPECT_EQ(tree.NodeAt(tree.Count()), nullptr);
    // The weight falls from 15 to 1 behind the heap's back; Update then lifts the node to the top.
    nodes[5]->Weight = 1;
    tree.Update(nodes[5]);
    EXPECT_EQ(tree.Peak(), nodes[5]);
    // Every move inside the heap must keep the lookup in step with the real positions.
    for (int i = 0; i < tree.Count(); ++i)
    {
        EXPECT_EQ(tree.IndexOf(tree.NodeAt(i)), i);
    }
    tree.Update(std::make_shared<Tree::Node>()); // absent: nothing
    EXPECT_EQ(tree.Count(), 6);
    EXPECT_EQ(nodes[0]->ToString(), "Data = 0, Weight = 10");

    // Shares the nodes of the first tree, so nodes[5] now weighs 1 and the heaviest are nodes[4]
    // with 14 and nodes[3] with 13.
    Tree descending(&nodes, Tree::SortModeIndexes::Descending);
    EXPECT_EQ(descending.Pop(), nodes[4]);
    EXPECT_EQ(descending.Pop(), nodes[3]);
    descending.Dispose();
    EXPECT_TRUE(descending.IsEmpty());
}

} // namespace
