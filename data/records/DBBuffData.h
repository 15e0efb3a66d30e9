/*
 * Holds one buff for commands 45 and 46 and pairs its seven fields with numbers in RecordTraits.
 */
#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// One active buff.
struct DBBuffData
{
    // The record has no role id of its own; command 45 puts an int32 key beside it.
    int32_t ID = 0;
    Engine::Utilities::DateTime StartTime;
    // Start and duration are kept apart, and no end time is stored.
    int32_t Duration = 0;
    int32_t Stack = 0;
    int32_t Level = 0;
    // Optional text here, unlike the integer map of the same name in DBItemData.
    std::optional<std::string> Properties;
    bool IsRealtime = false;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::DBBuffData>
{
    using T = ::Brannock::Game::Network::Data::DBBuffData;
    static constexpr std::string_view Name = "DBBuffData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, ID, 1), CLIENT_MEMBER(T, StartTime, 2), CLIENT_MEMBER(T, Duration, 3),
        CLIENT_MEMBER(T, Stack, 4), CLIENT_MEMBER(T, Level, 5), CLIENT_MEMBER(T, Properties, 6),
        CLIENT_MEMBER(T, IsRealtime, 7));
};
