#pragma once

// The requests that the Game table's item, task, pet, title, appearance and device members hand on: game
// commands go through the event frame's sender (under its connection check), a new role goes to the login
// connection. Tests replace them to see what the members ask.

#include "events/TCPGameEventProcessor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::API::GameTable
{
struct NewRole
{
    std::string Name;
    std::int32_t Sex = 0;
    std::int32_t AvartaID = 0;
    std::int32_t FaceID = 0;
    std::int32_t HairID = 0;
    std::int32_t ClothID = 0;
    std::int32_t ShoesID = 0;
    std::int32_t CuffID = 0;
};

struct GameRequests
{
    using Cmd = Game::Network::TCPGameEventProcessor::Cmd;
    using Fields = std::vector<Game::Network::TCPGameEventProcessor::CommandField>;

    // Sends a game command; false when it was not sent (no connection, a text field holding ':').
    std::function<bool(Cmd cmd, const Fields& fields)> Send;
    // Sends the create-role record on the login connection; does nothing without one.
    std::function<void(const NewRole& role)> CreateRole;

    GameRequests();

    // The requests in use (back to the live ones on a client reset).
    [[nodiscard]] static GameRequests& Get();
};
} // namespace Brannock::LuaSystem::API::GameTable
