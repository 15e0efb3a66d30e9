#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// The leader's position report sent on the game connection.
struct RoleSyncPosition
{
    int32_t PosX = 0;
    int32_t PosY = 0;
    std::optional<std::vector<int32_t>> NearbyPlayerIDs;
    std::optional<std::vector<int32_t>> NearbyPetIDs;
    std::optional<std::vector<uint8_t>> DynamicObsLabels;
    int32_t CurrentFPS = -1;

    // Empties and drops NearbyPetIDs and NearbyPlayerIDs, zero-fills and drops DynamicObsLabels;
    // a member that is already null is left alone.
    void Dispose();
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::RoleSyncPosition>
{
    using T = ::Brannock::Game::Network::Data::RoleSyncPosition;
    static constexpr std::string_view Name = "RoleSyncPosition";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, PosX, 1), CLIENT_MEMBER(T, PosY, 2), CLIENT_MEMBER(T, NearbyPlayerIDs, 3),
        CLIENT_MEMBER(T, NearbyPetIDs, 4), CLIENT_MEMBER(T, DynamicObsLabels, 5), CLIENT_MEMBER(T, CurrentFPS, 6));
};
