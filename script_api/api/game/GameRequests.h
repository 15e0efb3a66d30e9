#pragma once

// The request of the Game table that leaves on the login connection: a new role. Tests replace it to see
// what the members ask. (Game commands go through the event frame's senders.)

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
    // Sends the create-role record on the login connection; does nothing without one.
    std::function<void(const NewRole& role)> CreateRole;

    GameRequests();

    // The requests in use (back to the live ones on a client reset).
    [[nodiscard]] static GameRequests& Get();
};
} // namespace Brannock::LuaSystem::API::GameTable
