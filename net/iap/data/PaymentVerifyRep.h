#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Brannock::Network::IAP::Data
{

// The payment service's reply to a receipt: Status 0 credited, negative refused.
struct PaymentVerifyRep
{
    int32_t Status = 0;
    std::optional<std::string> Msg;
    std::optional<std::string> ProductBuy;
};

} // namespace Brannock::Network::IAP::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::IAP::Data::PaymentVerifyRep>
{
    using T = ::Brannock::Network::IAP::Data::PaymentVerifyRep;
    static constexpr std::string_view Name = "PaymentVerifyRep";
    static constexpr auto Members =
        std::make_tuple(CLIENT_MEMBER(T, Status, 1), CLIENT_MEMBER(T, Msg, 2), CLIENT_MEMBER(T, ProductBuy, 3));
};
