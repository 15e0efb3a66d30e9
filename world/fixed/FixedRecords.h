#pragma once

#include "stage/math/Vector2.h"
#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <map>
#include <string>

namespace Brannock::Game::Objects::FixedRecords
{

// The record's Name; empty without the record or its name.
template <class Record> std::string NameOf(const std::map<std::int32_t, Record>& records, std::int32_t id)
{
    const auto found = records.find(id);
    return found != records.end() ? found->second.Name.value_or(std::string()) : std::string();
}

// The record, when there is one, takes the position truncated toward zero.
template <class Record>
void StorePosition(std::map<std::int32_t, Record>& records, std::int32_t id, Stage::Vector2 position)
{
    const auto found = records.find(id);
    if (found != records.end())
    {
        found->second.PosX = static_cast<std::int32_t>(position.x);
        found->second.PosY = static_cast<std::int32_t>(position.y);
    }
}

// Places the object's scene object `Above` units over the ground at the map position.
void PlaceAboveGround(Stage::SceneObject* object, Stage::Vector2 position);

// How far portals and traps stand above the ground.
inline constexpr float Above = 5.0f;

} // namespace Brannock::Game::Objects::FixedRecords
