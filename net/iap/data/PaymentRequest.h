#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Brannock::Network::IAP::Data
{

// The order request of a purchase.
struct PaymentRequest
{
    int32_t RoleID = 0;
    std::optional<std::string> UserToken;
    std::optional<std::string> TransID;
    std::optional<std::string> PackageName;
    int32_t ServerID = 0;
    std::optional<std::string> DeviceID;
    std::optional<std::string> PlatForm;
};

} // namespace Brannock::Network::IAP::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::IAP::Data::PaymentRequest>
{
    using T = ::Brannock::Network::IAP::Data::PaymentRequest;
    static constexpr std::string_view Name = "PaymentRequest";
    static constexpr auto Members =
        std::make_tuple(CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, UserToken, 2), CLIENT_MEMBER(T, TransID, 3),
                        CLIENT_MEMBER(T, PackageName, 4), CLIENT_MEMBER(T, ServerID, 5), CLIENT_MEMBER(T, DeviceID, 6),
                        CLIENT_MEMBER(T, PlatForm, 7));
};
