/*
 * Holds the payload of command 30 as three integers, paired with the numbers 1 to 3 in
 * RecordTraits.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// One learnt skill book.
struct DBBookData
{
    // All three fields are int32_t, so values given in the wrong order still compile.
    int32_t RoleID = 0;
    int32_t BookID = 0;
    int32_t Level = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::DBBookData>
{
    using T = ::Brannock::Game::Network::Data::DBBookData;
    static constexpr std::string_view Name = "DBBookData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, BookID, 2), CLIENT_MEMBER(T, Level, 3));
};
