/*
 * Holds one chat line with its sender, channel and text, plus nullable lists of item and pet
 * records, and maps the members to fields 1 to 7.
 */
#pragma once

#include "data/records/DBItemData.h"
#include "data/records/GC_DBPetData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// One chat line.
struct SpriteChat
{
    std::optional<std::string> Name;
    int32_t RoleID = 0;
    int32_t FromServerID = 0;
    std::optional<std::string> Content;
    // A plain integer, so the type itself does not limit it to known channels.
    int32_t Channel = 0;
    // Items and pets are held by shared pointer, not by value. Either list can be null without the
    // other, so test them separately.
    std::optional<std::vector<std::shared_ptr<DBItemData>>> StickItems;
    std::optional<std::vector<std::shared_ptr<GC_DBPetData>>> StickPets;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::SpriteChat>
{
    using T = ::Brannock::Game::Network::Data::SpriteChat;
    static constexpr std::string_view Name = "SpriteChat";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, Name, 1), CLIENT_MEMBER(T, RoleID, 2), CLIENT_MEMBER(T, FromServerID, 3),
        CLIENT_MEMBER(T, Content, 4), CLIENT_MEMBER(T, Channel, 5), CLIENT_MEMBER(T, StickItems, 6),
        CLIENT_MEMBER(T, StickPets, 7));
};
