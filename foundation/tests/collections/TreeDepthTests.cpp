#include "foundation/collections/TreeDepth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Brannock::Engine::Utilities::Algorithms::NestsDeeperThan;

// A tree written as nested brackets: "e" a counted node, "t" one that does not count, each followed by its
// children in brackets; "e[e[t[e]]e]" is a node with two children, the first one holding a passed-over
// node, under which one more counted node stands.
class Tree
{
public:
    struct Node
    {
        const Tree* Owner = nullptr;
        int Index = -1;

        explicit operator bool() const { return Index >= 0; }
        bool operator==(const Node& other) const { return Index == other.Index; }
        // NOLINTBEGIN(readability-identifier-naming): the tree-handle members the walk calls, named as pugixml's
        [[nodiscard]] Node first_child() const { return {Owner, Owner->m_Nodes[Index].FirstChild}; }
        [[nodiscard]] Node next_sibling() const { return {Owner, Owner->m_Nodes[Index].NextSibling}; }
        [[nodiscard]] Node parent() const { return {Owner, Owner->m_Nodes[Index].Parent}; }
        // NOLINTEND(readability-identifier-naming)
        [[nodiscard]] bool Counted() const { return Owner->m_Nodes[Index].Counted; }
    };

    explicit Tree(const std::string& text)
    {
        std::vector<int> open{-1};
        int last = -1;
        for (const char c : text)
        {
            if (c == '[')
            {
                open.push_back(last);
                last = -1;
                continue;
            }
            if (c == ']')
            {
                last = open.back();
                open.pop_back();
                continue;
            }
            const int index = static_cast<int>(m_Nodes.size());
            m_Nodes.push_back({open.back(), -1, -1, c == 'e'});
            if (last >= 0)
            {
                m_Nodes[last].NextSibling = index;
            }
            else if (open.back() >= 0)
            {
                m_Nodes[open.back()].FirstChild = index;
            }
            last = index;
        }
    }

    [[nodiscard]] Node Root() const { return {this, 0}; }

private:
    struct Entry
    {
        int Parent;
        int FirstChild;
        int NextSibling;
        bool Counted;
    };
    std::vector<Entry> m_Nodes;
};

// The deepest level of counted nodes below the root is found wherever it stands, passed-over nodes hiding
// all under them; the limit itself is still in.
TEST(TreeDepthTests, CountsOnlyThePickedNodesBelowTheRoot)
{
    const struct
    {
        const char* Text;
        int Deepest;
    } cases[] = {
        {"e", 0},           {"e[e]", 1},         {"e[eee]", 1},
        {"e[e[e[e]]]", 3},  {"e[ee[e[e]]e]", 3}, {"e[e[e]e[e[e[e]]]]", 4},
        {"e[t[e[e]]e]", 1}, {"e[te[t]e[e]]", 2},
    };
    for (const auto& item : cases)
    {
        const Tree tree(item.Text);
        const auto counted = [](const Tree::Node& node) { return node.Counted(); };
        EXPECT_FALSE(NestsDeeperThan(tree.Root(), item.Deepest, counted)) << item.Text;
        EXPECT_TRUE(item.Deepest == 0 || NestsDeeperThan(tree.Root(), item.Deepest - 1, counted)) << item.Text;
    }
}

// A subtree's root need not be the tree's: the walk stays below it and ends there.
TEST(TreeDepthTests, StaysWithinTheSubtree)
{
    const Tree tree("e[e[e]e[e[e[e]]]]");
    const auto counted = [](const Tree::Node& node) { return node.Counted(); };
    const Tree::Node first = tree.Root().first_child();
    EXPECT_FALSE(NestsDeeperThan(first, 1, counted));
    EXPECT_TRUE(NestsDeeperThan(first, 0, counted));
    EXPECT_TRUE(NestsDeeperThan(first.next_sibling(), 2, counted));
}
} // namespace
