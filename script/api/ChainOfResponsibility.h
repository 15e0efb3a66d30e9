#pragma once

#include "script/lua/LuaRef.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Brannock::LuaSystem::API
{
// A receiver of the chain's updates.
class IChainOfResponsibilityItem
{
public:
    virtual ~IChainOfResponsibilityItem() = default;
    virtual void ReceiveUpdate(const std::vector<Binding::LuaRef>& args) = 0;
};

// Items that each receive every update, in the order in which they were added.
template <class T> class ChainOfResponsibility
{
public:
    // Adds the item unless it is in the chain already.
    void AddItem(const std::shared_ptr<T>& item)
    {
        if (!Contains(item))
        {
            m_Items.push_back(item);
        }
    }
    void RemoveItem(const std::shared_ptr<T>& item) { std::erase(m_Items, item); }
    // Puts `item` where `old` was, or adds it when `old` is not in the chain.
    void ReplaceItem(const std::shared_ptr<T>& old, const std::shared_ptr<T>& item)
    {
        const auto found = std::find(m_Items.begin(), m_Items.end(), old);
        if (found == m_Items.end())
        {
            AddItem(item);
            return;
        }
        *found = item;
    }
    [[nodiscard]] bool Contains(const std::shared_ptr<T>& item) const
    {
        return std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end();
    }

    // Calls the items present now, skipping those removed on the way; items added on the way wait for
    // the next update.
    void Update(const std::vector<Binding::LuaRef>& args)
    {
        const std::vector<std::shared_ptr<T>> snapshot = m_Items;
        for (const std::shared_ptr<T>& item : snapshot)
        {
            if (Contains(item))
            {
                item->ReceiveUpdate(args);
            }
        }
    }

private:
    std::vector<std::shared_ptr<T>> m_Items;
};
} // namespace Brannock::LuaSystem::API
