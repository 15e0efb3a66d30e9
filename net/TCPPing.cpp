/*
 * Measures the round trip of a ping: the send call stores the clock and the receive call stores
 * the time passed since then. Send must therefore come first, and a newer send replaces the older
 * start time.
 */
#include "net/TCPPing.h"

#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"

namespace Brannock::Engine::Network
{

namespace
{

struct PingStore
{
    std::int64_t LastSendTicks = 0;
    std::int64_t AvgPingTicks = 0;
};

PingStore& Store()
{
    return Utilities::ClientState::Store<PingStore>();
}

} // namespace

void TCPPing::RecordSendPingCheck()
{
    Store().LastSendTicks = Utilities::DateTimeUtils::NowTicks();
}

void TCPPing::RecordReceivePingCheck()
{
    // Despite the field's name, this is the latest single measurement; nothing is averaged.
    Store().AvgPingTicks = Utilities::DateTimeUtils::NowTicks() - Store().LastSendTicks;
}

int TCPPing::GetPingTicks()
{
    return static_cast<int>(Store().AvgPingTicks);
}

void TCPPing::Reset()
{
    Store() = {};
}

} // namespace Brannock::Engine::Network
