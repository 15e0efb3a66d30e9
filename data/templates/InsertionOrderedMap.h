#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Brannock::Engine::Utilities
{

// A map that walks its entries in the order in which each key was first stored. Storing a key again
// replaces the value in the key's first place. Values are kept as they are stored (registries keep
// shared records).
template <class Key, class Value, class Compare = std::less<>> class InsertionOrderedMap
{
public:
    void Set(Key key, Value value)
    {
        // A key beyond every stored one is added without a search.
        if (m_Index.empty() || m_Index.key_comp()(m_Index.rbegin()->first, key))
        {
            m_Index.emplace_hint(m_Index.end(), key, m_Entries.size());
            m_Entries.emplace_back(std::move(key), std::move(value));
            return;
        }
        const auto found = m_Index.find(key);
        if (found != m_Index.end())
        {
            m_Entries[found->second].second = std::move(value);
            return;
        }
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(std::move(key), std::move(value));
    }

    // The value of the key, or null.
    template <class K> [[nodiscard]] const Value* Find(const K& key) const
    {
        const auto found = m_Index.find(key);
        return found == m_Index.end() ? nullptr : &m_Entries[found->second].second;
    }

    void Clear()
    {
        m_Index.clear();
        m_Entries.clear();
    }

    [[nodiscard]] std::size_t size() const { return m_Entries.size(); }
    [[nodiscard]] bool empty() const { return m_Entries.empty(); }
    [[nodiscard]] auto begin() const { return m_Entries.begin(); }
    [[nodiscard]] auto end() const { return m_Entries.end(); }

private:
    std::map<Key, std::size_t, Compare> m_Index;
    std::vector<std::pair<Key, Value>> m_Entries;
};

} // namespace Brannock::Engine::Utilities
