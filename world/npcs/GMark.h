#pragma once

#include "world/combat/ICombatTarget.h"
#include "world/creatures/Mark.h"
#include "world/objects/GSprite.h"

namespace Brannock::Game::Network::Data
{
struct GC_MarkData;
}

namespace Brannock::Game::Objects
{

// A mark left in the world by a role's skill, with hit points and an owner: a view over its record in
// SessionData::Marks, shown by a Mark view. It has no actions of its own.
// Made with GSprite::Create<GMark>(roleID, resID, view).
class GMark : public GSprite, public ICombatTarget
{
public:
    [[nodiscard]] Kind CombatKind() const override { return Kind::Mark; }
    // Marks and puppets float this far above the ground.
    static constexpr float HeightAboveGround = 5.0f;

    [[nodiscard]] Components::Mark* RoleObject3D() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::int32_t OwnerRoleID() const override;
    [[nodiscard]] std::int32_t SkillID() const;
    [[nodiscard]] std::int32_t Level() const override;
    [[nodiscard]] std::int32_t CombatRelationship() const override;
    void SetCombatRelationship(std::int32_t value);
    [[nodiscard]] std::int32_t HP() const override;
    void SetHP(std::int32_t hp) override;
    [[nodiscard]] std::int32_t MaxHP() const override;
    void SetMaxHP(std::int32_t maxHP) override;
    [[nodiscard]] bool IsDeath() const override { return HP() <= 0; }
    [[nodiscard]] Stage::Vector2 Position() const override;
    // The object floats 5 above the ground at the point; the record gets the point.
    void SetPosition(Stage::Vector2 position) override;
    void OnDestroy() override;

protected:
    GMark(std::int32_t roleID, std::int32_t resID, Components::Mark* view);
    void AfterCreate() override;

private:
    friend class GSprite;
    [[nodiscard]] Network::Data::GC_MarkData* Record() const;

    Stage::Ref<Components::Mark> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
