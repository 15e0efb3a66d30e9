/*
 * Holds the payload of command 4 and lists its fields for reflection. The struct carries the
 * values, and the RecordTraits specialization pairs each of the 15 fields with a number at compile
 * time. A new field needs an entry in both places.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// The role-creation request sent on the login connection.
struct CreateRoleData
{
    // An optional without a value is distinct from one holding empty text. The integers have no
    // such state: they read 0 until set.
    std::optional<std::string> Account;
    std::optional<std::string> UserID;
    int32_t ServerID = 0;
    std::optional<std::string> RoleName;
    int32_t Sex = 0;
    int32_t FactionID = 0;
    int32_t AvartaID = 0;
    int32_t FaceID = 0;
    int32_t HairID = 0;
    int32_t NewbieClothID = 0;
    int32_t NewbieShoesID = 0;
    int32_t NewbieCuffID = 0;
    int32_t MapID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::CreateRoleData>
{
    using T = ::Brannock::Game::Network::Data::CreateRoleData;
    static constexpr std::string_view Name = "CreateRoleData";
    // PosX and PosY have the same type, so swapping 14 and 15 would still compile.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, Account, 1), CLIENT_MEMBER(T, UserID, 2), CLIENT_MEMBER(T, ServerID, 3),
        CLIENT_MEMBER(T, RoleName, 4), CLIENT_MEMBER(T, Sex, 5), CLIENT_MEMBER(T, FactionID, 6),
        CLIENT_MEMBER(T, AvartaID, 7), CLIENT_MEMBER(T, FaceID, 8), CLIENT_MEMBER(T, HairID, 9),
        CLIENT_MEMBER(T, NewbieClothID, 10), CLIENT_MEMBER(T, NewbieShoesID, 11), CLIENT_MEMBER(T, NewbieCuffID, 12),
        CLIENT_MEMBER(T, MapID, 13), CLIENT_MEMBER(T, PosX, 14), CLIENT_MEMBER(T, PosY, 15));
};
