/*
 * Defines an NPC's quest state as a number made of two bits, together with the names of its four
 * values.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Entities
{

// Whether an NPC gives or takes back a quest.
enum class NPCTaskState : int32_t
{
    None = 0,
    AssignTask = 1,
    ReturnTask = 2,
    // 3 is 1 + 2, so Both carries the bits of both states above. Comparing with AssignTask alone
    // misses an NPC in state Both.
    Both = 3,
};

} // namespace Brannock::Game::Entities

template <> struct Brannock::Engine::Reflection::EnumTraits<::Brannock::Game::Entities::NPCTaskState>
{
    using E = ::Brannock::Game::Entities::NPCTaskState;
    static constexpr std::string_view Name = "NPCTaskState";
    static constexpr std::array<EnumValue, 4> Values{{{"None", static_cast<int64_t>(E::None)},
                                                      {"AssignTask", static_cast<int64_t>(E::AssignTask)},
                                                      {"ReturnTask", static_cast<int64_t>(E::ReturnTask)},
                                                      {"Both", static_cast<int64_t>(E::Both)}}};
};
