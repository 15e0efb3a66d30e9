#pragma once

#include <cstdint>

namespace Brannock::Game::Objects
{

// A world object that a tap walks the leader to and clicks: NPCs, moving NPCs, item packs, wild pets,
// gather points and deco bots implement it beside their base. Player roles open their stall instead.
class ITapTarget
{
public:
    enum class Kind : std::int32_t
    {
        NPC,
        MovingNPC,
        ItemPack,
        WildPet,
        GrowPoint,
        DecoBot,
    };

    virtual ~ITapTarget() = default;
    [[nodiscard]] virtual Kind TapKind() const = 0;
};

} // namespace Brannock::Game::Objects
