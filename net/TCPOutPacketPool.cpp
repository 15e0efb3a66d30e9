/*
 * Keeps used packets on a locked stack for reuse: Push clears a packet and stacks it, and Pop
 * hands out the last one stacked or makes a new one. Ownership moves with the unique_ptr, so the
 * pool knows nothing of packets in use.
 */
#include "net/TCPOutPacketPool.h"

#include "foundation/runtime/ClientState.h"

#include <stdexcept>
#include <string>

namespace Brannock::Engine::Network
{

TCPOutPacketPool::TCPOutPacketPool(int capacity)
{
    Initialize(capacity);
}

TCPOutPacketPool* TCPOutPacketPool::Instance()
{
    // Live clients keep this pointer and their network thread uses it, so the pool itself outlives a reset of
    // the client's state; the reset empties it.
    static TCPOutPacketPool s_Instance;
    [[maybe_unused]] static const bool s_ResetRegistered = []
    {
        Utilities::ClientState::OnReset("TCPOutPacketPool", [] { s_Instance.Initialize(0); });
        return true;
    }();
    return &s_Instance;
}

void TCPOutPacketPool::Initialize(int capacity)
{
    if (capacity < 0)
    {
        throw std::invalid_argument("TCPOutPacketPool capacity " + std::to_string(capacity));
    }
    std::vector<std::unique_ptr<TCPOutPacket>> fresh;
    // The capacity only reserves room; it creates no packets and sets no upper limit.
    fresh.reserve(static_cast<std::size_t>(capacity));
    // The lock is released before fresh is destroyed, so the old packets are freed outside it.
    std::lock_guard lock(m_Mutex);
    pool.swap(fresh);
}

std::unique_ptr<TCPOutPacket> TCPOutPacketPool::Pop()
{
    {
        std::lock_guard lock(m_Mutex);
        if (!pool.empty())
        {
            auto item = std::move(pool.back());
            pool.pop_back();
            return item;
        }
    }
    return std::make_unique<TCPOutPacket>();
}

void TCPOutPacketPool::Push(std::unique_ptr<TCPOutPacket> item)
{
    if (!item)
    {
        throw std::invalid_argument("NULL");
    }
    // Clearing happens before the lock, while the caller's packet is still out of other threads'
    // reach.
    item->Reset();
    std::lock_guard lock(m_Mutex);
    pool.push_back(std::move(item));
}

int TCPOutPacketPool::Count() const
{
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(pool.size());
}

} // namespace Brannock::Engine::Network
