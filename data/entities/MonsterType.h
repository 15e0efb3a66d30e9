/*
 * Gives monster ranks fixed integer codes and lists the same codes by name for the reflection
 * layer.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Entities
{

// The rank of a monster.
enum class MonsterType : int32_t
{
    // Zero, so a value-initialised MonsterType is a Normal monster.
    Normal = 0,
    Static = 1,
    Hater = 2,
    Elite = 3,
    Leader = 4,
    Boss = 5,
};

} // namespace Brannock::Game::Entities

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Game::Entities::MonsterType>
{
    using E = ::Brannock::Game::Entities::MonsterType;
    static constexpr std::string_view Name = "MonsterType";
    // The entries take their numbers from the enum, so renumbering a rank needs no change here,
    // but adding one needs a new entry and a size above 6.
    static constexpr std::array<EnumValue, 6> Values{{{"Normal", static_cast<int64_t>(E::Normal)},
                                                      {"Static", static_cast<int64_t>(E::Static)},
                                                      {"Hater", static_cast<int64_t>(E::Hater)},
                                                      {"Elite", static_cast<int64_t>(E::Elite)},
                                                      {"Leader", static_cast<int64_t>(E::Leader)},
                                                      {"Boss", static_cast<int64_t>(E::Boss)}}};
};
