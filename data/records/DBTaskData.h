/*
 * Holds one task, the payload of commands 51 and 53, and pairs its three fields with numbers in
 * RecordTraits.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// One quest in progress.
struct DBTaskData
{
    int32_t RoleID = 0;
    int32_t TaskID = 0;
    // Integer keys to integer values, one value per key. The optional may hold no map at all, so
    // test it before a lookup.
    std::optional<std::map<int32_t, int32_t>> Parameters;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::DBTaskData>
{
    using T = ::Brannock::Game::Network::Data::DBTaskData;
    static constexpr std::string_view Name = "DBTaskData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, TaskID, 2), CLIENT_MEMBER(T, Parameters, 3));
};
