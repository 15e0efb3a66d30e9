/*
 * Defines the three combat stances and pairs each value with its name for the reflection layer.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Entities
{

// How an object stands towards the leader in combat.
enum class CombatRelationship : int32_t
{
    Peace = 0,
    Dangerous = 1,
    Enemy = 2,
};

} // namespace Brannock::Game::Entities

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Game::Entities::CombatRelationship>
{
    using E = ::Brannock::Game::Entities::CombatRelationship;
    static constexpr std::string_view Name = "CombatRelationship";
    // The array size is written by hand. A new stance needs an entry here and a larger size, since
    // a value without an entry has no name to be found.
    static constexpr std::array<EnumValue, 3> Values{{{"Peace", static_cast<int64_t>(E::Peace)},
                                                      {"Dangerous", static_cast<int64_t>(E::Dangerous)},
                                                      {"Enemy", static_cast<int64_t>(E::Enemy)}}};
};
