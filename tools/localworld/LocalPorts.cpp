/*
 * Turns port text into a checked number and words the messages LocalTcpServer::Start leaves when a
 * port is unusable.
 */
#include "tools/localworld/LocalPorts.h"

#include <charconv>
#include <cstring>

namespace LocalWorld
{

std::optional<int> ParsePort(std::string_view text)
{
    // Five digits cap the value at 99999, so from_chars cannot overflow; "70000" converts and is
    // then turned down by IsPortNumber.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    {
        return std::nullopt;
    }
    int port = 0;
    std::from_chars(text.data(), text.data() + text.size(), port);
    return IsPortNumber(port) ? std::optional<int>(port) : std::nullopt;
}

std::string PortRangeError(int port)
{
    return "port " + std::to_string(port) + " is out of range (0 to " + std::to_string(MaxPort) + ")";
}

std::string ListenError(int port, int error)
{
    return "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
           (error != 0 ? std::strerror(error) : "the address cannot be bound");
}

} // namespace LocalWorld
