/*
 * Holds the server-list reply, whose entries are SDKServerData records, and describes it to the
 * reflection code.
 */
#pragma once

#include "foundation/reflection/Member.h"
#include "net/sdk/data/SDKServerData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Brannock::Network::SDK::Data
{

// The reply of the server-list request.
struct SDKServerListData
{
    // Has no value when the reply body was empty, so test it before looping over the entries.
    std::optional<std::vector<std::shared_ptr<SDKServerData>>> Servers;
    // Stays 0 when the reply body was empty.
    int16_t LastServerID = 0;
};

} // namespace Brannock::Network::SDK::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::SDK::Data::SDKServerListData>
{
    using T = ::Brannock::Network::SDK::Data::SDKServerListData;
    static constexpr std::string_view Name = "SDKServerListData";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, Servers, 1), CLIENT_MEMBER(T, LastServerID, 2));
};
