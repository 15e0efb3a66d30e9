/*
 * Holds the register reply and describes its members to the reflection code, so that ReadReply can
 * decode it.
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

// The reply of the register request.
struct SDKRegisterData
{
    // The default counts as success, since SDKRegisterRequest treats only -1 as refusal.
    int32_t Code = 0;
    // Used only on refusal, where an absent message becomes an empty string.
    std::optional<std::string> Message;
};

} // namespace Brannock::Network::SDK::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::SDK::Data::SDKRegisterData>
{
    using T = ::Brannock::Network::SDK::Data::SDKRegisterData;
    static constexpr std::string_view Name = "SDKRegisterData";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, Code, 1), CLIENT_MEMBER(T, Message, 2));
};
