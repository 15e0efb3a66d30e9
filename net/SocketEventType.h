#pragma once

namespace Brannock::Engine::Network
{

// The kind of a socket event; an empty message with it means success.
enum class SocketEventType : int
{
    Connect = 0,
    Disconnect = 1,
    Send = 2,
    Receive = 3,
};

} // namespace Brannock::Engine::Network
