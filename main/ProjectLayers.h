#pragma once

#include "stage/scene/Layers.h"

namespace Brannock::Client
{
// The project's layer table: the engine's "UI" layer, then the client's own layers from 8 on. The client
// names them before anything of the start scene exists, so every lookup by name finds them.
inline constexpr Stage::LayerName ProjectLayers[] = {
    {5, "UI"},      {8, "Terrain Objects"}, {9, "Game Objects"}, {10, "Model Previews"},
    {11, "Leader"}, {12, "Other Roles"},    {13, "NPC"},         {14, "Pet"},
    {15, "Map Fx"}, {16, "Equip Fx"},       {17, "Skill Fx"},    {18, "Object Fx"},
    {19, "Shadow"},
};
} // namespace Brannock::Client
