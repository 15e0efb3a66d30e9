#pragma once

#include "net/TCPInPacket.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Brannock::Engine::Network
{

// Spare in-packets; an empty pool creates a new one. The stack is locked.
class TCPInPacketPool
{
public:
    explicit TCPInPacketPool(int capacity);

    // Takes or creates an in-packet and sets its socket; a new one gets the handler.
    [[nodiscard]] std::unique_ptr<TCPInPacket> Pop(void* socket, const TCPCmdPacketEventHandler& handler);
    // Throws std::invalid_argument("Null") for a null packet; otherwise resets it and stacks it.
    void Push(std::unique_ptr<TCPInPacket> item);
    [[nodiscard]] int Count() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::unique_ptr<TCPInPacket>> pool; // NOLINT(readability-identifier-naming): the documented field name
};

} // namespace Brannock::Engine::Network
