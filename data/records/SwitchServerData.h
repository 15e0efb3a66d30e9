/*
 * Combines the account signature with a role ID and the target server's ID, IP and port, and lists
 * them for reflection as fields 1 to 5.
 */
#pragma once

#include "data/records/SignatureData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// Moves the player to another game server.
struct SwitchServerData
{
    // The Data:: qualifier is needed because the member has the same name as its type and hides it
    // inside the struct. A default-built record holds a null pointer here.
    std::shared_ptr<Data::SignatureData> SignatureData;
    int32_t RoleId = 0;
    int32_t ServerId = 0;
    std::optional<std::string> ServerIp;
    int32_t ServerPort = 0;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::SwitchServerData>
{
    using T = ::Brannock::Game::Network::Data::SwitchServerData;
    static constexpr std::string_view Name = "SwitchServerData";
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, SignatureData, 1), CLIENT_MEMBER(T, RoleId, 2), CLIENT_MEMBER(T, ServerId, 3),
        CLIENT_MEMBER(T, ServerIp, 4), CLIENT_MEMBER(T, ServerPort, 5));
};
