#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Brannock::Network::IAP::Data
{

// The payment service's reply to an order request: Status 0 accepted, negative refused.
struct PaymentRequestRep
{
    int32_t Status = 0;
    std::optional<std::string> Msg;
    std::optional<std::string> ProductBuy;
    std::optional<std::string> TransID;
};

} // namespace Brannock::Network::IAP::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::IAP::Data::PaymentRequestRep>
{
    using T = ::Brannock::Network::IAP::Data::PaymentRequestRep;
    static constexpr std::string_view Name = "PaymentRequestRep";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, Status, 1), CLIENT_MEMBER(T, Msg, 2),
                                                    CLIENT_MEMBER(T, ProductBuy, 3), CLIENT_MEMBER(T, TransID, 4));
};
