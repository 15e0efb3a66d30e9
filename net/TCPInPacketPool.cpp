/*
 * Keeps used in-packets on a locked stack so that their staging buffers are reused: Pop takes the
 * latest one pushed or makes a new one, and Push resets it before stacking.
 */
#include "net/TCPInPacketPool.h"

#include <stdexcept>
#include <string>

namespace Brannock::Engine::Network
{

TCPInPacketPool::TCPInPacketPool(int capacity)
{
    if (capacity < 0)
    {
        throw std::invalid_argument("TCPInPacketPool capacity " + std::to_string(capacity));
    }
    // Capacity only reserves room; it creates no in-packets and sets no upper limit.
    pool.reserve(static_cast<std::size_t>(capacity));
}

std::unique_ptr<TCPInPacket> TCPInPacketPool::Pop(void* socket, const TCPCmdPacketEventHandler& handler)
{
    std::unique_ptr<TCPInPacket> item;
    {
        std::lock_guard lock(m_Mutex);
        if (!pool.empty())
        {
            item = std::move(pool.back());
            pool.pop_back();
        }
    }
    // A reused in-packet keeps its first handler, so the handler passed now is ignored for it.
    if (!item)
    {
        item = std::make_unique<TCPInPacket>();
        item->SetTCPCmdPacketEvent(handler);
    }
    item->SetCurrentSocket(socket);
    return item;
}

void TCPInPacketPool::Push(std::unique_ptr<TCPInPacket> item)
{
    if (!item)
    {
        throw std::invalid_argument("Null");
    }
    item->Reset();
    std::lock_guard lock(m_Mutex);
    pool.push_back(std::move(item));
}

int TCPInPacketPool::Count() const
{
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(pool.size());
}

} // namespace Brannock::Engine::Network
