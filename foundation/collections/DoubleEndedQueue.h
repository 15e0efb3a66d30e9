/*
 * Keeps a sequence that grows and shrinks at either end in constant time. Ownership runs forward
 * only: m_FirstNode owns the first node and each node owns the next, while Previous and m_LastNode
 * are plain pointers into that chain. Every change at an end therefore has to keep the owning
 * links, the plain pointers and m_Count in step. Both end pointers are null when the queue is
 * empty.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities
{
// A doubly linked double-ended queue. Reading or removing at an end of an empty queue gives T's
// default value and changes nothing.
template <class T> class DoubleEndedQueue
{
public:
    struct Node
    {
        T Value{};
        // Does not own: owning links in both directions would form a cycle that is never freed.
        // Null in the first node.
        Node* Previous = nullptr;
        std::unique_ptr<Node> NextNode;
    };

    DoubleEndedQueue() = default;
    DoubleEndedQueue(const DoubleEndedQueue&) = delete;
    DoubleEndedQueue& operator=(const DoubleEndedQueue&) = delete;
    DoubleEndedQueue(DoubleEndedQueue&& other) noexcept { *this = std::move(other); }
    DoubleEndedQueue& operator=(DoubleEndedQueue&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            m_FirstNode = std::move(other.m_FirstNode);
            // The nodes stay where they are on the heap, so the plain pointer remains valid under
            // the new owner. The exchange empties the source, which a plain copy of pointer and
            // count would not do.
            m_LastNode = std::exchange(other.m_LastNode, nullptr);
            m_Count = std::exchange(other.m_Count, 0);
        }
        return *this;
    }
    ~DoubleEndedQueue() { Clear(); }

    [[nodiscard]] bool IsEmpty() const { return m_FirstNode == nullptr || m_LastNode == nullptr; }
    [[nodiscard]] int Count() const { return m_Count; }

    void EnqueueFront(T element)
    {
        auto node = std::make_unique<Node>();
        node->Value = std::move(element);
        if (m_FirstNode == nullptr)
        {
            m_LastNode = node.get();
        }
        else
        {
            // Must come before the move below, which leaves m_FirstNode null.
            m_FirstNode->Previous = node.get();
            node->NextNode = std::move(m_FirstNode);
        }
        m_FirstNode = std::move(node);
        ++m_Count;
    }

    void EnqueueRear(T element)
    {
        auto node = std::make_unique<Node>();
        node->Value = std::move(element);
        // Taken now because node is null once it has been moved into the chain.
        Node* raw = node.get();
        if (m_LastNode == nullptr)
        {
            m_FirstNode = std::move(node);
        }
        else
        {
            raw->Previous = m_LastNode;
            m_LastNode->NextNode = std::move(node);
        }
        m_LastNode = raw;
        ++m_Count;
    }

    // Gives a copy. A stored default value looks the same as an empty queue, so ask IsEmpty()
    // where that matters.
    [[nodiscard]] T PeakFront() const { return m_FirstNode == nullptr ? T{} : m_FirstNode->Value; }
    [[nodiscard]] T PeakRear() const { return m_LastNode == nullptr ? T{} : m_LastNode->Value; }

    T DequeueFront()
    {
        if (m_FirstNode == nullptr)
        {
            return T{};
        }
        std::unique_ptr<Node> old = std::move(m_FirstNode);
        if (old->NextNode != nullptr)
        {
            old->NextNode->Previous = nullptr;
            // Empties the link in old, so destroying old on return does not take the rest of the
            // chain with it.
            m_FirstNode = std::move(old->NextNode);
        }
        else
        {
            m_LastNode = nullptr;
        }
        --m_Count;
        return std::move(old->Value);
    }

    T DequeueRear()
    {
        if (m_LastNode == nullptr)
        {
            return T{};
        }
        Node* old = m_LastNode;
        // The value has to be moved out first, since the resets below destroy the node that old
        // points to.
        T value = std::move(old->Value);
        if (old->Previous != nullptr)
        {
            m_LastNode = old->Previous;
            m_LastNode->NextNode.reset();
        }
        else
        {
            m_LastNode = nullptr;
            m_FirstNode.reset();
        }
        --m_Count;
        return value;
    }

    // Drops the nodes one by one, front first, so a long queue never unwinds recursively.
    void Clear()
    {
        while (m_FirstNode != nullptr)
        {
            // The assignment detaches the next node before it deletes the current one, so each
            // deletion frees a single node.
            m_FirstNode = std::move(m_FirstNode->NextNode);
        }
        m_LastNode = nullptr;
        m_Count = 0;
    }

    [[nodiscard]] std::vector<T> ToList() const
    {
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(m_Count));
        for (const Node* node = m_FirstNode.get(); node != nullptr; node = node->NextNode.get())
        {
            out.push_back(node->Value);
        }
        return out;
    }

    [[nodiscard]] std::vector<T> ToReverseList() const
    {
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(m_Count));
        // Follows the plain back links. After EnqueueRear(1), EnqueueRear(2) and EnqueueFront(0),
        // ToList gives 0, 1, 2 and this gives 2, 1, 0.
        for (const Node* node = m_LastNode; node != nullptr; node = node->Previous)
        {
            out.push_back(node->Value);
        }
        return out;
    }

private:
    std::unique_ptr<Node> m_FirstNode;
    Node* m_LastNode = nullptr;
    int m_Count = 0;
};
} // namespace Brannock::Engine::Utilities
