/*
 * Groups the objects that enter view into one record, with a separate nullable list for each kind,
 * and describes that record to the reflection layer. The struct only holds data; the RecordTraits
 * specialization after it pairs each list with a field number, so generic code can walk the lists
 * without naming them. The element types come from the included record headers.
 */
#pragma once

#include "data/records/GC_DecoBotData.h"
#include "data/records/GC_GrowPointData.h"
#include "data/records/GC_ItemPackData.h"
#include "data/records/GC_MarkData.h"
#include "data/records/GC_MonsterData.h"
#include "data/records/GC_MovingNPCData.h"
#include "data/records/GC_NPCData.h"
#include "data/records/GC_PortalData.h"
#include "data/records/GC_PuppetData.h"
#include "data/records/GC_TrapData.h"
#include "data/records/GC_WildPetData.h"
#include "foundation/reflection/Member.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// Objects that came into view; every list may be null.
struct GC_NewObjects
{
    // A null optional and an empty vector are different states, so test the optional before
    // looping. The elements are shared pointers: copying the record copies the pointers, and both
    // copies then refer to the same objects.
    std::optional<std::vector<std::shared_ptr<GC_NPCData>>> NPCs;
    std::optional<std::vector<std::shared_ptr<GC_MonsterData>>> Monsters;
    std::optional<std::vector<std::shared_ptr<GC_GrowPointData>>> GrowPoints;
    std::optional<std::vector<std::shared_ptr<GC_PortalData>>> Portals;
    std::optional<std::vector<std::shared_ptr<GC_ItemPackData>>> ItemPacks;
    std::optional<std::vector<std::shared_ptr<GC_MovingNPCData>>> MovingNPCs;
    std::optional<std::vector<std::shared_ptr<GC_TrapData>>> Traps;
    std::optional<std::vector<std::shared_ptr<GC_MarkData>>> Marks;
    std::optional<std::vector<std::shared_ptr<GC_WildPetData>>> WildPets;
    std::optional<std::vector<std::shared_ptr<GC_PuppetData>>> Puppets;
    std::optional<std::vector<std::shared_ptr<GC_DecoBotData>>> DecoBots;
};

} // namespace Brannock::Game::Network::Data

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Game::Network::Data::GC_NewObjects>
{
    using T = ::Brannock::Game::Network::Data::GC_NewObjects;
    static constexpr std::string_view Name = "GC_NewObjects";
    // The numbers are written out, so moving a member within the struct leaves its field number
    // unchanged.
    static constexpr auto Members = ::Brannock::Engine::Reflection::MakeMembers(
        CLIENT_MEMBER(T, NPCs, 1), CLIENT_MEMBER(T, Monsters, 2), CLIENT_MEMBER(T, GrowPoints, 3),
        CLIENT_MEMBER(T, Portals, 4), CLIENT_MEMBER(T, ItemPacks, 5), CLIENT_MEMBER(T, MovingNPCs, 6),
        CLIENT_MEMBER(T, Traps, 7), CLIENT_MEMBER(T, Marks, 8), CLIENT_MEMBER(T, WildPets, 9),
        CLIENT_MEMBER(T, Puppets, 10), CLIENT_MEMBER(T, DecoBots, 11));
};
