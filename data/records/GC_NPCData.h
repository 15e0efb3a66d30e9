/*
 * Holds one standing NPC and pairs its ten fields with numbers in RecordTraits; it adds minimap
 * and task fields that GC_MovingNPCData lacks.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A standing NPC.
struct GC_NPCData
{
    int32_t RoleID = 0;
    int32_t ResID = 0;
    std::optional<std::string> Name;
    int32_t Direction = 0;
    std::optional<std::string> MinimapName;
    // Independent of MinimapName: a name can be present while this is false, and the flag can be
    // true without a name.
    bool VisibleOnMinimap = false;
    std::optional<std::string> Title;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // A plain integer that starts at 0; the type sets no range for it.
    int32_t TaskState = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_NPCData>
{
    using T = ::Brannock::Game::Network::Data::GC_NPCData;
    static constexpr std::string_view Name = "GC_NPCData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, ResID, 2), CLIENT_MEMBER(T, Name, 3),
        CLIENT_MEMBER(T, Direction, 4), CLIENT_MEMBER(T, MinimapName, 5), CLIENT_MEMBER(T, VisibleOnMinimap, 6),
        CLIENT_MEMBER(T, Title, 7), CLIENT_MEMBER(T, PosX, 8), CLIENT_MEMBER(T, PosY, 9),
        CLIENT_MEMBER(T, TaskState, 10));
};
