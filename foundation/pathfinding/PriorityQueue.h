#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities::Algorithms
{

// Three-way ordering by operator<: -1, 0 or 1.
template <typename T> struct DefaultComparer
{
    int operator()(const T& a, const T& b) const { return a < b ? -1 : (b < a ? 1 : 0); }
};

// A binary min-heap over a growable list. Position 0 holds the least element; the parent of p is
// (p - 1) / 2 and its children 2p + 1 and 2p + 2. An element equal to its parent stays below it;
// of two equal children both less than their parent, the left one rises.
template <typename T, typename Comparer = DefaultComparer<T>> class PriorityQueue
{
public:
    PriorityQueue() = default;
    explicit PriorityQueue(Comparer comparer) : m_Comparer(std::move(comparer)) {}
    PriorityQueue(Comparer comparer, std::size_t capacity) : m_Comparer(std::move(comparer))
    {
        m_Items.reserve(capacity);
    }

    // Adds the item and returns the position where it came to rest.
    int Push(T item)
    {
        m_Items.push_back(std::move(item));
        return static_cast<int>(SiftUp(m_Items.size() - 1));
    }

    // Removes and returns the least element. The queue must not be empty.
    T Pop()
    {
        T result = std::move(m_Items.front());
        if (m_Items.size() > 1)
        {
            m_Items.front() = std::move(m_Items.back());
        }
        m_Items.pop_back();
        SiftDown(0);
        return result;
    }

    // The least element, or a default T when the queue is empty.
    T Peek() const { return m_Items.empty() ? T{} : m_Items.front(); }

    // Restores the order after the element at position i changed.
    void Update(int i)
    {
        const auto p = static_cast<std::size_t>(i);
        if (SiftUp(p) == p)
        {
            SiftDown(p);
        }
    }

    // Removes the last element that compares equal to the item; nothing when none does.
    void Remove(const T& item)
    {
        std::size_t found = m_Items.size();
        for (std::size_t i = 0; i < m_Items.size(); ++i)
        {
            if (m_Comparer(m_Items[i], item) == 0)
            {
                found = i;
            }
        }
        if (found == m_Items.size())
        {
            return;
        }
        const bool last = found + 1 == m_Items.size();
        if (!last)
        {
            m_Items[found] = std::move(m_Items.back());
        }
        m_Items.pop_back();
        if (!last)
        {
            Update(static_cast<int>(found));
        }
    }

    void Clear() { m_Items.clear(); }
    int Count() const { return static_cast<int>(m_Items.size()); }

    const T& operator[](int i) const { return m_Items[static_cast<std::size_t>(i)]; }
    // Writes the element at a position and restores the order.
    void Set(int i, T item)
    {
        m_Items[static_cast<std::size_t>(i)] = std::move(item);
        Update(i);
    }

    // Edits elements in place, in storage order, without restoring the order, until edit gives
    // false. For owners whose elements carry a copy of their ordering key and must keep it equal to
    // the key's current value.
    template <typename Edit> void EditInPlace(Edit edit)
    {
        for (T& item : m_Items)
        {
            if (!edit(item))
            {
                return;
            }
        }
    }

    void SwitchElements(int i, int j)
    {
        std::swap(m_Items[static_cast<std::size_t>(i)], m_Items[static_cast<std::size_t>(j)]);
    }
    int OnCompare(int i, int j) const
    {
        return m_Comparer(m_Items[static_cast<std::size_t>(i)], m_Items[static_cast<std::size_t>(j)]);
    }

private:
    // Both sifts carry the moving element in hand and shift the others into the hole, which ends in
    // the same place as exchanging it step by step.
    std::size_t SiftUp(std::size_t p)
    {
        if (p == 0)
        {
            return p;
        }
        T item = std::move(m_Items[p]);
        while (p > 0)
        {
            const std::size_t q = (p - 1) / 2;
            if (m_Comparer(item, m_Items[q]) >= 0)
            {
                break;
            }
            m_Items[p] = std::move(m_Items[q]);
            p = q;
        }
        m_Items[p] = std::move(item);
        return p;
    }

    void SiftDown(std::size_t p)
    {
        const std::size_t count = m_Items.size();
        if (p >= count)
        {
            return;
        }
        T* items = m_Items.data();
        T item = std::move(items[p]);
        for (;;)
        {
            const std::size_t left = 2 * p + 1;
            if (left >= count)
            {
                break;
            }
            // The choice between the element and its children is made with selects, not branches.
            const bool takeLeft = m_Comparer(item, items[left]) > 0;
            std::size_t m = takeLeft ? left : p;
            const std::size_t right = left + 1;
            if (right < count)
            {
                const T& least = takeLeft ? items[left] : item;
                m = m_Comparer(least, items[right]) > 0 ? right : m;
            }
            if (m == p)
            {
                break;
            }
            items[p] = std::move(items[m]);
            p = m;
        }
        items[p] = std::move(item);
    }

    std::vector<T> m_Items;
    Comparer m_Comparer{};
};

} // namespace Brannock::Engine::Utilities::Algorithms
