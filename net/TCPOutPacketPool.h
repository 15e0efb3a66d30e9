#pragma once

#include "net/TCPOutPacket.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Brannock::Engine::Network
{

// Spare out-packets; an empty pool creates a new packet. The stack is locked, so any thread may use it.
class TCPOutPacketPool
{
public:
    explicit TCPOutPacketPool(int capacity = 0);

    // The process-wide pool.
    [[nodiscard]] static TCPOutPacketPool* Instance();

    // Replaces the stack by a new empty one with room for capacity packets.
    void Initialize(int capacity);
    [[nodiscard]] std::unique_ptr<TCPOutPacket> Pop();
    // Throws std::invalid_argument("NULL") for a null packet; otherwise clears it and stacks it.
    void Push(std::unique_ptr<TCPOutPacket> item);
    [[nodiscard]] int Count() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::unique_ptr<TCPOutPacket>> pool; // NOLINT(readability-identifier-naming): the documented field name
};

} // namespace Brannock::Engine::Network
