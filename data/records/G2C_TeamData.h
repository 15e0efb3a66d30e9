/*
 * Holds a team for command 72 and pairs its three fields with numbers in RecordTraits; the members
 * reuse RoleDataPortable, the record that command 3 sends as a list.
 */
#pragma once

#include "data/records/RoleDataPortable.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// The leader's team.
struct G2C_TeamData
{
    int32_t TeamID = 0;
    int32_t LeaderID = 0;
    // Three levels to pass: the optional may have no value, the vector may be empty, and a
    // shared_ptr may be null.
    std::optional<std::vector<std::shared_ptr<RoleDataPortable>>> TeamMember;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::G2C_TeamData>
{
    using T = ::Brannock::Game::Network::Data::G2C_TeamData;
    static constexpr std::string_view Name = "G2C_TeamData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, TeamID, 1), CLIENT_MEMBER(T, LeaderID, 2), CLIENT_MEMBER(T, TeamMember, 3));
};
