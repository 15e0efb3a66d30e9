/*
 * Holds one decoration bot and pairs its 17 fields with numbers in RecordTraits. It has no row of
 * its own in CommandRecords, so FindCommandRecord does not lead to it by name.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A decoration bot: a figure that looks like a player (a stall keeper).
struct GC_DecoBotData
{
    int32_t RoleID = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Title;
    int32_t Level = 0;
    int32_t FactionID = 0;
    // One text value for the equipment, not a nested list like the one in command 61.
    std::optional<std::string> PortableEquipVisualData;
    std::optional<std::string> StallName;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // Appearance fields share names with CreateRoleData but not numbers: Sex is 10 here and 5
    // there, AvartaID 14 here and 7 there. Entries cannot be copied between the two lists.
    int32_t Sex = 0;
    int32_t FaceID = 0;
    int32_t HairID = 0;
    // Text, while the hair itself is an integer id.
    std::optional<std::string> HairColor;
    int32_t AvartaID = 0;
    int32_t NewbieClothID = 0;
    int32_t NewbieShoesID = 0;
    int32_t NewbieCuffID = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_DecoBotData>
{
    using T = ::Brannock::Game::Network::Data::GC_DecoBotData;
    static constexpr std::string_view Name = "GC_DecoBotData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, Name, 2), CLIENT_MEMBER(T, Title, 3), CLIENT_MEMBER(T, Level, 4),
        CLIENT_MEMBER(T, FactionID, 5), CLIENT_MEMBER(T, PortableEquipVisualData, 6), CLIENT_MEMBER(T, StallName, 7),
        CLIENT_MEMBER(T, PosX, 8), CLIENT_MEMBER(T, PosY, 9), CLIENT_MEMBER(T, Sex, 10), CLIENT_MEMBER(T, FaceID, 11),
        CLIENT_MEMBER(T, HairID, 12), CLIENT_MEMBER(T, HairColor, 13), CLIENT_MEMBER(T, AvartaID, 14),
        CLIENT_MEMBER(T, NewbieClothID, 15), CLIENT_MEMBER(T, NewbieShoesID, 16), CLIENT_MEMBER(T, NewbieCuffID, 17));
};
