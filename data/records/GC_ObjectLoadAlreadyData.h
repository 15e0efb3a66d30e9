/*
 * Carries one object's position, path, direction, speed and current action as a plain record, and
 * lists those members with field numbers 1 to 7 for reflection.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// The motion state of one object that the client reported as loaded.
struct GC_ObjectLoadAlreadyData
{
    int32_t RoleID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // The only nullable member: null means no path string at all, which differs from an empty one.
    // The integers have no such state, so 0 is both their default and a possible value.
    std::optional<std::string> MovePaths;
    int32_t Direction = 0;
    int32_t MoveSpeed = 0;
    int32_t CurrentAction = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_ObjectLoadAlreadyData>
{
    using T = ::Brannock::Game::Network::Data::GC_ObjectLoadAlreadyData;
    static constexpr std::string_view Name = "GC_ObjectLoadAlreadyData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, PosX, 2), CLIENT_MEMBER(T, PosY, 3),
        CLIENT_MEMBER(T, MovePaths, 4), CLIENT_MEMBER(T, Direction, 5), CLIENT_MEMBER(T, MoveSpeed, 6),
        CLIENT_MEMBER(T, CurrentAction, 7));
};
