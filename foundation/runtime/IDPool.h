#pragma once

#include <deque>

namespace Brannock::Engine::Utilities
{

// Hands out int ids: returned ids first, oldest first, then new ones counting up from 1.
class IDPool
{
public:
    int Take()
    {
        if (!m_Pools.empty())
        {
            const int id = m_Pools.front();
            m_Pools.pop_front();
            return id;
        }
        return ++m_CurrentAutoID;
    }

    // Queues the id for reuse. Ids are not checked: a duplicate or a foreign id is handed out too.
    void Return(int id) { m_Pools.push_back(id); }

private:
    int m_CurrentAutoID = 0;
    std::deque<int> m_Pools;
};

} // namespace Brannock::Engine::Utilities
