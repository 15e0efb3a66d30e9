#pragma once

#include "foundation/reflection/Member.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Brannock::Network::IAP::Data
{

// The store's receipt of a purchase, sent to the payment service to be credited.
struct RecipeVerify
{
    int32_t RoleID = 0;
    std::optional<std::string> UserToken;
    std::optional<std::string> TransID;
    std::optional<std::string> PurchaseData;
    int32_t ServerID = 0;
};

} // namespace Brannock::Network::IAP::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Network::IAP::Data::RecipeVerify>
{
    using T = ::Brannock::Network::IAP::Data::RecipeVerify;
    static constexpr std::string_view Name = "RecipeVerify";
    static constexpr auto Members =
        std::make_tuple(CLIENT_MEMBER(T, RoleID, 1), CLIENT_MEMBER(T, UserToken, 2), CLIENT_MEMBER(T, TransID, 3),
                        CLIENT_MEMBER(T, PurchaseData, 4), CLIENT_MEMBER(T, ServerID, 5));
};
