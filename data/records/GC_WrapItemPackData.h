/*
 * Pairs a pack's ID with a nullable map of its items and lists both for reflection.
 */
#pragma once

#include "data/records/DBItemData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// The contents of a dropped item pack.
struct GC_WrapItemPackData
{
    int32_t ID = 0;
    // Keys are unique and iterate in ascending order, as std::map keeps them. Test the optional
    // first, since null is distinct from an empty map.
    std::optional<std::map<int32_t, std::shared_ptr<DBItemData>>> Items;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_WrapItemPackData>
{
    using T = ::Brannock::Game::Network::Data::GC_WrapItemPackData;
    static constexpr std::string_view Name = "GC_WrapItemPackData";
    static constexpr auto Members =
        ::Brannock::Engine::Reflection::MakeMembers(CLIENT_MEMBER(T, ID, 1), CLIENT_MEMBER(T, Items, 2));
};
