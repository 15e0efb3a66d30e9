/*
 * Defines the attack modes of a role and their names for the reflection layer, with an end marker
 * that is listed like a mode.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Entities
{

// Whom a role may attack.
enum class PKMode : int32_t
{
    Peace = 0,
    Team = 1,
    Guild = 2,
    All = 3,
    Moral = 4,
    Custom = 5,
    Server = 6,
    // Equals the number of modes only because they run from 0 to 6 without a gap. A new mode goes
    // before it and raises it by one.
    Count = 7, // the number of modes
};

} // namespace Brannock::Game::Entities

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Game::Entities::PKMode>
{
    using E = ::Brannock::Game::Entities::PKMode;
    static constexpr std::string_view Name = "PKMode";
    // Count has an entry too, so these are eight entries for seven modes; code that offers the
    // modes from this list has to leave it out.
    static constexpr std::array<EnumValue, 8> Values{{{"Peace", static_cast<int64_t>(E::Peace)},
                                                      {"Team", static_cast<int64_t>(E::Team)},
                                                      {"Guild", static_cast<int64_t>(E::Guild)},
                                                      {"All", static_cast<int64_t>(E::All)},
                                                      {"Moral", static_cast<int64_t>(E::Moral)},
                                                      {"Custom", static_cast<int64_t>(E::Custom)},
                                                      {"Server", static_cast<int64_t>(E::Server)},
                                                      {"Count", static_cast<int64_t>(E::Count)}}};
};
