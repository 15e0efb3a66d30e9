/*
 * Bundles five nullable strings with a 64-bit time and lists them for reflection; SwitchServerData
 * holds the record through a shared pointer.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// The account signature carried by a server switch.
struct SignatureData
{
    // Each string can be null on its own, so the presence of one says nothing about the others.
    std::optional<std::string> UserID;
    std::optional<std::string> UserName;
    std::optional<std::string> LoginToken;
    std::optional<std::string> SDKVerifyToken;
    std::optional<std::string> DeviceID;
    // Has no null state: 0 is what a default-built record holds.
    int64_t Time = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::SignatureData>
{
    using T = ::Brannock::Game::Network::Data::SignatureData;
    static constexpr std::string_view Name = "SignatureData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, UserID, 1), CLIENT_MEMBER(T, UserName, 2), CLIENT_MEMBER(T, LoginToken, 3),
        CLIENT_MEMBER(T, SDKVerifyToken, 4), CLIENT_MEMBER(T, DeviceID, 5), CLIENT_MEMBER(T, Time, 6));
};
