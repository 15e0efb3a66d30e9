#pragma once

#include <cstdint>

namespace Brannock::Game::Objects
{

// What the combat rules read of a sprite kind other than a player role: monsters, pets and marks
// implement it beside GSprite. A sprite that does not is never attackable and gets the default colours.
class ICombatTarget
{
public:
    enum class Kind : std::int32_t
    {
        Monster,
        Pet,
        Mark,
    };

    virtual ~ICombatTarget() = default;
    [[nodiscard]] virtual Kind CombatKind() const = 0;
    // A monster's own flag; pets and marks are attackable by their relationship.
    [[nodiscard]] virtual bool CanAttack() const { return false; }
    // A monster's `MonsterType` (Normal 0, Static 1, Hater 2, Elite 3, Leader 4, Boss 5).
    [[nodiscard]] virtual std::int32_t MonsterType() const { return 0; }
    // A pet's or mark's owner role, -1 when none.
    [[nodiscard]] virtual std::int32_t OwnerRoleID() const { return -1; }
    // A pet's or mark's relationship towards the leader (Peace 0, Dangerous 1, Enemy 2).
    [[nodiscard]] virtual std::int32_t CombatRelationship() const { return 0; }
};

} // namespace Brannock::Game::Objects
