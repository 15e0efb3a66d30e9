/*
 * Gives the actions of a player figure their integer codes and lists the named ones for the
 * reflection layer. The codes have gaps, so neither the enum nor the list covers every number
 * below the end marker.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Entities
{

// The actions of a player figure.
enum class RoleAction : int32_t
{
    // Lies below the first code, so it has to be ruled out before an action is used as an index.
    Invalid = -1,
    Stand = 0,
    Stand2 = 1,
    Run = 4,
    Sit = 5,
    Sit2 = 6,
    Sit3 = 7,
    Leap = 8,
    Jump = 9,
    Jump2 = 10,
    StandAttack = 14,
    Wound = 23,
    Die = 24,
    InvisibleWalk = 53,
    // A bound for the codes, not the number of actions: 54 slots hold every code from 0 to 53,
    // though only 13 of them are named here.
    Count = 54, // one past the highest code
};

} // namespace Brannock::Game::Entities

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Game::Entities::RoleAction>
{
    using E = ::Brannock::Game::Entities::RoleAction;
    static constexpr std::string_view Name = "RoleAction";
    // Codes in the gaps, such as 2, 3 or 11 to 13, have no entry and so no name. The 15 entries
    // are the 13 actions plus Invalid and Count.
    static constexpr std::array<EnumValue, 15> Values{{{"Invalid", static_cast<int64_t>(E::Invalid)},
                                                       {"Stand", static_cast<int64_t>(E::Stand)},
                                                       {"Stand2", static_cast<int64_t>(E::Stand2)},
                                                       {"Run", static_cast<int64_t>(E::Run)},
                                                       {"Sit", static_cast<int64_t>(E::Sit)},
                                                       {"Sit2", static_cast<int64_t>(E::Sit2)},
                                                       {"Sit3", static_cast<int64_t>(E::Sit3)},
                                                       {"Leap", static_cast<int64_t>(E::Leap)},
                                                       {"Jump", static_cast<int64_t>(E::Jump)},
                                                       {"Jump2", static_cast<int64_t>(E::Jump2)},
                                                       {"StandAttack", static_cast<int64_t>(E::StandAttack)},
                                                       {"Wound", static_cast<int64_t>(E::Wound)},
                                                       {"Die", static_cast<int64_t>(E::Die)},
                                                       {"InvisibleWalk", static_cast<int64_t>(E::InvisibleWalk)},
                                                       {"Count", static_cast<int64_t>(E::Count)}}};
};
