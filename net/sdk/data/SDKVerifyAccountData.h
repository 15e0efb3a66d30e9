/*
 * Holds the verify reply, a result code and three optional texts, and describes it to the
 * reflection code.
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

// The reply of the verify request.
struct SDKVerifyAccountData
{
    // Only -1 is taken as refusal, so the default 0 leads to OnSuccess.
    int32_t Code = 0;
    std::optional<std::string> UserID;
    std::optional<std::string> Username;
    // Like UserID and Username, it is handed to OnSuccess as an empty string when absent.
    std::optional<std::string> VerifyToken;
};

} // namespace Brannock::Network::SDK::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::SDK::Data::SDKVerifyAccountData>
{
    using T = ::Brannock::Network::SDK::Data::SDKVerifyAccountData;
    static constexpr std::string_view Name = "SDKVerifyAccountData";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, Code, 1), CLIENT_MEMBER(T, UserID, 2),
                                                    CLIENT_MEMBER(T, Username, 3), CLIENT_MEMBER(T, VerifyToken, 4));
};
