/*
 * Holds one ground pack and pairs its four fields with numbers in RecordTraits. It carries no item
 * list, just the position and a creation time.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A pack of dropped items lying on the ground.
struct GC_ItemPackData
{
    int32_t RoleID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    // A 64-bit integer, unlike the DateTime used for CreateTime in DBItemData; storing it in an
    // int32_t could lose the upper bits.
    int64_t TimeCreate = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_ItemPackData>
{
    using T = ::Brannock::Game::Network::Data::GC_ItemPackData;
    static constexpr std::string_view Name = "GC_ItemPackData";
    static constexpr auto Members =
        ::Brannock::Engine::Reflection::MakeMembers(CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, PosX, 2),
                                                    CLIENT_MEMBER(T, PosY, 3), CLIENT_MEMBER(T, TimeCreate, 4));
};
