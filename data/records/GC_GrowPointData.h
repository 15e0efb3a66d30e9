/*
 * Holds one gather point and pairs its five fields with numbers in RecordTraits; CommandRecords
 * has no row that names it.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A gather point.
struct GC_GrowPointData
{
    int32_t RoleID = 0;
    // Separate from RoleID and of the same type, so the compiler does not catch a mix-up.
    int32_t ResID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // May have no value, so test it before use.
    std::optional<std::string> Name;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_GrowPointData>
{
    using T = ::Brannock::Game::Network::Data::GC_GrowPointData;
    static constexpr std::string_view Name = "GC_GrowPointData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, ResID, 2), CLIENT_MEMBER(T, PosX, 3), CLIENT_MEMBER(T, PosY, 4),
        CLIENT_MEMBER(T, Name, 5));
};
