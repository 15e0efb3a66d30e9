/*
 * Holds one server of the list and describes its nine members, numbered in declaration order, to
 * the reflection code.
 */
#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Brannock::Network::SDK::Data
{

// One server-list entry; the login connection goes to IPAddress:Port.
struct SDKServerData
{
    // Optional text keeps an absent field distinct from an empty one, so check it before use.
    std::optional<std::string> Name;
    std::optional<std::string> IPAddress;
    // Ports reach 65535, beyond the 32767 limit of the int16_t used for State and ServerID.
    int32_t Port = 0;
    int16_t State = 0;
    bool Recommended = false;
    std::optional<std::string> Thumbnail;
    std::optional<std::string> Hint;
    int16_t ServerID = 0;
    std::optional<std::string> StateTime;
};

} // namespace Brannock::Network::SDK::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::SDK::Data::SDKServerData>
{
    using T = ::Brannock::Network::SDK::Data::SDKServerData;
    static constexpr std::string_view Name = "SDKServerData";
    // This list is separate from the struct: a new field must be added here too, or reflection
    // will not know it.
    static constexpr auto Members =
        std::make_tuple(CLIENT_MEMBER(T, Name, 1), CLIENT_MEMBER(T, IPAddress, 2), CLIENT_MEMBER(T, Port, 3),
                        CLIENT_MEMBER(T, State, 4), CLIENT_MEMBER(T, Recommended, 5), CLIENT_MEMBER(T, Thumbnail, 6),
                        CLIENT_MEMBER(T, Hint, 7), CLIENT_MEMBER(T, ServerID, 8), CLIENT_MEMBER(T, StateTime, 9));
};
