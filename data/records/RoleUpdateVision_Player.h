/*
 * Expresses a change of view as additions and removals, for roles and for pets; additions carry
 * shared records, removals only integer IDs.
 */
#pragma once

#include "data/records/PetDataMini.h"
#include "data/records/RoleDataMini.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// The change of the players and pets in the leader's view.
struct RoleUpdateVision_Player
{
    // The four lists are independent and each may be null. Nothing here stops an ID from being in
    // both an add and a remove list, in which case the result depends on the order the consumer
    // applies them.
    std::optional<std::vector<std::shared_ptr<RoleDataMini>>> ToAddRoles;
    std::optional<std::vector<int32_t>> ToRemoveRoleIDs;
    std::optional<std::vector<std::shared_ptr<PetDataMini>>> ToAddPets;
    std::optional<std::vector<int32_t>> ToRemovePetIDs;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::RoleUpdateVision_Player>
{
    using T = ::Brannock::Game::Network::Data::RoleUpdateVision_Player;
    static constexpr std::string_view Name = "RoleUpdateVision_Player";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ToAddRoles, 1), CLIENT_MEMBER(T, ToRemoveRoleIDs, 2), CLIENT_MEMBER(T, ToAddPets, 3),
        CLIENT_MEMBER(T, ToRemovePetIDs, 4));
};
