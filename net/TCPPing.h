#pragma once

#include <cstdint>

namespace Brannock::Engine::Network
{

// The last measured ping of the game connection, from sending a ping to its answer, in milliseconds.
class TCPPing
{
public:
    TCPPing() = delete;

    static void RecordSendPingCheck();
    static void RecordReceivePingCheck();
    [[nodiscard]] static int GetPingTicks();
    static void Reset();
};

} // namespace Brannock::Engine::Network
