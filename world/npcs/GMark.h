#pragma once

#include "data/records/GC_MarkData.h"
#include "world/combat/ICombatTarget.h"
#include "world/creatures/Mark.h"
#include "world/npcs/GSkillSummon.h"

namespace Brannock::Game::Objects
{

// A mark left in the world by a role's skill, with hit points and an owner: a view over its record in
// SessionData::Marks, shown by a Mark view. It has no actions of its own.
// Made with GSprite::Create<GMark>(roleID, resID, view).
class GMark : public GSkillSummon<Network::Data::GC_MarkData, Components::Mark, &Engine::Logic::SessionData::Marks>,
              public ICombatTarget
{
public:
    [[nodiscard]] Kind CombatKind() const override { return Kind::Mark; }
    [[nodiscard]] std::int32_t OwnerRoleID() const override { return GSkillSummon::OwnerRoleID(); }
    [[nodiscard]] std::int32_t CombatRelationship() const override;
    void SetCombatRelationship(std::int32_t value);
    [[nodiscard]] std::int32_t HP() const override;
    void SetHP(std::int32_t hp) override;
    [[nodiscard]] std::int32_t MaxHP() const override;
    void SetMaxHP(std::int32_t maxHP) override;
    [[nodiscard]] bool IsDeath() const override { return HP() <= 0; }

protected:
    GMark(std::int32_t roleID, std::int32_t resID, Components::Mark* view);
    void AfterCreate() override;

private:
    friend class GSprite;
};

} // namespace Brannock::Game::Objects
