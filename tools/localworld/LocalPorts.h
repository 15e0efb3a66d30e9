#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace LocalWorld
{

// The largest TCP port; 0 asks the system for a free one.
inline constexpr int MaxPort = 65535;

[[nodiscard]] inline constexpr bool IsPortNumber(int port)
{
    return port >= 0 && port <= MaxPort;
}

// A port given on the command line: decimal digits only, 0 to 65535; nothing otherwise.
[[nodiscard]] std::optional<int> ParsePort(std::string_view text);

// "port 70000 is out of range (0 to 65535)".
[[nodiscard]] std::string PortRangeError(int port);
// "cannot listen on 127.0.0.1:7401: Address already in use" (the reason from errno).
[[nodiscard]] std::string ListenError(int port, int error);

} // namespace LocalWorld
