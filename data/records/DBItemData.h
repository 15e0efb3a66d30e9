/*
 * Holds one item and pairs its 13 fields with numbers in RecordTraits. The same record serves
 * commands 20 and 22 singly and command 26 as a list, so a change to it affects all three
 * payloads.
 */
#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// One item instance.
struct DBItemData
{
    // ID and ItemID are separate int32_t fields next to each other, so mixing them up compiles.
    int32_t ID = 0;
    int32_t ItemID = 0;
    int32_t RoleID = 0;
    int32_t Site = 0;
    int32_t Position = 0;
    bool Bound = false;
    int32_t Quantity = 0;
    std::optional<std::string> Creator;
    Engine::Utilities::DateTime CreateTime;
    int32_t DurationHour = 0;
    int32_t Durability = 0;
    // A map holds one value per key and iterates in ascending key order. Properties and Attributes
    // share one type, so swapping their numbers 12 and 13 would go unnoticed by the compiler.
    std::optional<std::map<int32_t, int32_t>> Properties;
    std::optional<std::map<int32_t, int32_t>> Attributes;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::DBItemData>
{
    using T = ::Brannock::Game::Network::Data::DBItemData;
    static constexpr std::string_view Name = "DBItemData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ID, 1), CLIENT_MEMBER(T, ItemID, 2), CLIENT_MEMBER(T, RoleID, 3), CLIENT_MEMBER(T, Site, 4),
        CLIENT_MEMBER(T, Position, 5), CLIENT_MEMBER(T, Bound, 6), CLIENT_MEMBER(T, Quantity, 7),
        CLIENT_MEMBER(T, Creator, 8), CLIENT_MEMBER(T, CreateTime, 9), CLIENT_MEMBER(T, DurationHour, 10),
        CLIENT_MEMBER(T, Durability, 11), CLIENT_MEMBER(T, Properties, 12), CLIENT_MEMBER(T, Attributes, 13));
};
