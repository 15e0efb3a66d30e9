#include "net/TCPPing.h"

#include "foundation/runtime/DateTimeUtils.h"

namespace Brannock::Engine::Network
{

std::int64_t TCPPing::s_LastSendTicks = 0;
std::int64_t TCPPing::s_AvgPingTicks = 0;

void TCPPing::RecordSendPingCheck()
{
    s_LastSendTicks = Utilities::DateTimeUtils::NowTicks();
}

void TCPPing::RecordReceivePingCheck()
{
    s_AvgPingTicks = Utilities::DateTimeUtils::NowTicks() - s_LastSendTicks;
}

int TCPPing::GetPingTicks()
{
    return static_cast<int>(s_AvgPingTicks);
}

void TCPPing::Reset()
{
    s_LastSendTicks = 0;
    s_AvgPingTicks = 0;
}

} // namespace Brannock::Engine::Network
