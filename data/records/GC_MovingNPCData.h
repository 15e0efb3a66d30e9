/*
 * Holds one walking NPC and pairs its seven fields with numbers in RecordTraits. Despite the
 * walking, it stores one position and a direction, with no path or speed.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// An NPC that walks.
struct GC_MovingNPCData
{
    int32_t RoleID = 0;
    int32_t ResID = 0;
    std::optional<std::string> Name;
    int32_t Direction = 0;
    std::optional<std::string> Title;
    int32_t PosX = 0;
    int32_t PosY = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_MovingNPCData>
{
    using T = ::Brannock::Game::Network::Data::GC_MovingNPCData;
    static constexpr std::string_view Name = "GC_MovingNPCData";
    // Not a prefix of the GC_NPCData list: number 5 is Title here but MinimapName there. Both are
    // optional strings, so a mix-up would compile.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, ResID, 2), CLIENT_MEMBER(T, Name, 3),
        CLIENT_MEMBER(T, Direction, 4), CLIENT_MEMBER(T, Title, 5), CLIENT_MEMBER(T, PosX, 6),
        CLIENT_MEMBER(T, PosY, 7));
};
