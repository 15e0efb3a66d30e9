/*
 * Defines the sex codes, with a marker on either side of the two real values, and their names for
 * the reflection layer.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Entities
{

// The sex of a role or pet.
enum class Sex : int32_t
{
    Invalid = -1,
    // Zero, so a value-initialised Sex is Woman and not Invalid; an unknown sex has to be set
    // explicitly.
    Woman = 0,
    Man = 1,
    Count = 2, // the number of sexes
};

} // namespace Brannock::Game::Entities

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Game::Entities::Sex>
{
    using E = ::Brannock::Game::Entities::Sex;
    static constexpr std::string_view Name = "Sex";
    static constexpr std::array<EnumValue, 4> Values{{{"Invalid", static_cast<int64_t>(E::Invalid)},
                                                      {"Woman", static_cast<int64_t>(E::Woman)},
                                                      {"Man", static_cast<int64_t>(E::Man)},
                                                      {"Count", static_cast<int64_t>(E::Count)}}};
};
