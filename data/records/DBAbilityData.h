/*
 * Holds one ability, the payload of commands 69 and 70, and pairs its five fields with the numbers
 * 1 to 5 in RecordTraits.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Brannock::Engine::Network::Data
{

// One life ability.
struct DBAbilityData
{
    int32_t ID = 0;
    int32_t RoleID = 0;
    int32_t Level = 0;
    int32_t Exp = 0;
    // No value and an empty vector are different states, so test the optional before reading the
    // list.
    std::optional<std::vector<int32_t>> Recipes;
};

} // namespace Brannock::Engine::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Engine::Network::Data::DBAbilityData>
{
    using T = ::Brannock::Engine::Network::Data::DBAbilityData;
    static constexpr std::string_view Name = "DBAbilityData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ID, 1), CLIENT_MEMBER(T, RoleID, 2), CLIENT_MEMBER(T, Level, 3), CLIENT_MEMBER(T, Exp, 4),
        CLIENT_MEMBER(T, Recipes, 5));
};
