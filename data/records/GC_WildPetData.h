/*
 * Holds one wild pet's identifiers, level, position and direction for the WildPets list of
 * GC_NewObjects, with a matching reflection table.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A wild pet.
struct GC_WildPetData
{
    int32_t RoleID = 0;
    int32_t ResID = 0;
    int32_t Level = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t Direction = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_WildPetData>
{
    using T = ::Brannock::Game::Network::Data::GC_WildPetData;
    static constexpr std::string_view Name = "GC_WildPetData";
    // The order differs from GC_PuppetData: PosX is field 4 here and field 3 there, so numbers
    // cannot be carried over from one record to the other.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, ResID, 2), CLIENT_MEMBER(T, Level, 3), CLIENT_MEMBER(T, PosX, 4),
        CLIENT_MEMBER(T, PosY, 5), CLIENT_MEMBER(T, Direction, 6));
};
