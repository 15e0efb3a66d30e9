#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

namespace Brannock::Engine::Utilities::Algorithms
{

// An indexed binary heap of weighted nodes with decrease-key. Nodes are told apart by identity (the
// shared pointer), never by value. Equal weights count as "lower", so a new node climbs above
// ancestors of equal weight and a sinking node goes below children of equal weight.
template <class T> class BinaryTree
{
public:
    enum class SortModeIndexes : std::int32_t
    {
        Ascending = 0,
        Descending = 1,
    };

    struct Node
    {
        T Data{};
        std::int32_t Weight = 0;

        [[nodiscard]] std::string ToString() const { return fmt::format("Data = {0}, Weight = {1}", Data, Weight); }
    };
    using NodePtr = std::shared_ptr<Node>;

    explicit BinaryTree(SortModeIndexes sortMode = SortModeIndexes::Ascending) : m_SortMode(sortMode) {}
    BinaryTree(const std::vector<NodePtr>* nodes, SortModeIndexes sortMode) : m_SortMode(sortMode) { Build(nodes); }
    virtual ~BinaryTree() = default;

    [[nodiscard]] NodePtr Root() const { return m_Nodes.empty() ? nullptr : m_Nodes.front(); }
    [[nodiscard]] NodePtr Peak() const { return Root(); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Nodes.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_Nodes.empty(); }
    [[nodiscard]] SortModeIndexes SortMode() const { return m_SortMode; }
    void SetSortMode(SortModeIndexes sortMode) { m_SortMode = sortMode; }

    // Whether node1 belongs nearer the root than node2.
    [[nodiscard]] bool IsLower(const Node& node1, const Node& node2) const
    {
        switch (m_SortMode)
        {
        case SortModeIndexes::Ascending:
            return node1.Weight <= node2.Weight;
        case SortModeIndexes::Descending:
            return node1.Weight >= node2.Weight;
        }
        return false;
    }

    [[nodiscard]] int IndexOf(const NodePtr& node) const
    {
        const auto found = m_NodeIndexes.find(node.get());
        return found == m_NodeIndexes.end() ? -1 : found->second;
    }

    [[nodiscard]] NodePtr NodeAt(int idx) const
    {
        return idx < 0 || idx >= Count() ? nullptr : m_Nodes[static_cast<std::size_t>(idx)];
    }

    void Append(NodePtr node)
    {
        m_Nodes.push_back(std::move(node));
        m_NodeIndexes[m_Nodes.back().get()] = Count() - 1;
        if (m_Nodes.size() > 1)
        {
            DownHeap();
        }
    }

    // Appends each node in list order; a null list does nothing.
    void Build(const std::vector<NodePtr>* nodes)
    {
        if (nodes == nullptr)
        {
            return;
        }
        for (const NodePtr& node : *nodes)
        {
            Append(node);
        }
    }

    // Moves a node whose weight has become lower towards the root. The root and absent nodes stay.
    void Update(const NodePtr& node)
    {
        const int p = IndexOf(node);
        if (p <= 0)
        {
            return;
        }
        MoveUp(p);
    }

    NodePtr Pop()
    {
        if (m_Nodes.empty())
        {
            return nullptr;
        }
        NodePtr root = m_Nodes.front();
        if (m_Nodes.size() > 1)
        {
            m_Nodes.front() = m_Nodes.back();
            m_NodeIndexes[m_Nodes.front().get()] = 0;
        }
        m_NodeIndexes.erase(root.get());
        m_Nodes.pop_back();
        UpHeap();
        return root;
    }

    virtual void Dispose()
    {
        m_Nodes.clear();
        m_NodeIndexes.clear();
    }

    // Moves the root node down to its place.
    void UpHeap()
    {
        int p = 0;
        for (;;)
        {
            const int l = 2 * p + 1;
            if (l >= Count())
            {
                return;
            }
            int c = IsLower(*At(l), *At(p)) ? l : p;
            const int r = 2 * p + 2;
            if (r < Count() && IsLower(*At(r), *At(c)))
            {
                c = r;
            }
            if (c == p)
            {
                return;
            }
            Swap(p, c);
            p = c;
        }
    }

    // Moves the last node up to its place.
    void DownHeap() { MoveUp(Count() - 1); }

private:
    const NodePtr& At(int idx) const { return m_Nodes[static_cast<std::size_t>(idx)]; }

    void MoveUp(int p)
    {
        while (p > 0)
        {
            const int q = (p - 1) / 2;
            if (!IsLower(*At(p), *At(q)))
            {
                return;
            }
            Swap(p, q);
            p = q;
        }
    }

    void Swap(int a, int b)
    {
        std::swap(m_Nodes[static_cast<std::size_t>(a)], m_Nodes[static_cast<std::size_t>(b)]);
        m_NodeIndexes[At(a).get()] = a;
        m_NodeIndexes[At(b).get()] = b;
    }

    std::vector<NodePtr> m_Nodes;
    std::unordered_map<const Node*, int> m_NodeIndexes;
    SortModeIndexes m_SortMode;
};

} // namespace Brannock::Engine::Utilities::Algorithms
