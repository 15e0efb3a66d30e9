/*
 * Declares the world-side half of a monster, which joins a session record, a GSprite and an
 * optional view under one role ID. Reads come from the record, found anew through Record(), while
 * setters pass changes on to the sprite and the view where needed. AfterCreate links the view once
 * a shared_ptr holds the object, and OnDestroy drops the record unless a newer object has taken
 * the ID.
 */
#pragma once

#include "world/combat/ICombatTarget.h"
#include "world/creatures/GCreature.h"
#include "world/creatures/Monster.h"

namespace Brannock::Game::Network::Data
{
struct GC_MonsterData;
}

namespace Brannock::Game::Objects
{

// A monster: a view over its record in SessionData::Monsters, shown by a Monster view.
// Made with GSprite::Create<GMonster>(roleID, resID, view).
class GMonster : public GCreatureOf<Components::Monster>, public ICombatTarget
{
public:
    [[nodiscard]] Kind CombatKind() const override { return Kind::Monster; }
    [[nodiscard]] std::string Name() const override;
    void SetName(const std::string& name) override;
    [[nodiscard]] std::string Title() const override;
    void SetTitle(const std::string& title) override;
    [[nodiscard]] std::string TempTitle() const;
    void SetTempTitle(const std::string& title);
    [[nodiscard]] Stage::Vector2 Position() const override;
    void SetPosition(Stage::Vector2 position) override;
    [[nodiscard]] std::int32_t Direction() const override;
    void SetDirection(std::int32_t direction) override;
    [[nodiscard]] std::int32_t MoveSpeed() const override;
    void SetMoveSpeed(std::int32_t speed) override;
    [[nodiscard]] std::int32_t Level() const override;
    void SetLevel(std::int32_t level) override;
    [[nodiscard]] bool CanAttack() const override;
    void SetCanAttack(bool value);
    [[nodiscard]] std::int32_t HP() const override;
    void SetHP(std::int32_t hp) override;
    [[nodiscard]] std::int32_t MaxHP() const override;
    void SetMaxHP(std::int32_t maxHP) override;
    [[nodiscard]] std::int32_t MonsterType() const override;
    void SetMonsterType(std::int32_t value);
    // Stored for the scripts; the server gives it its meaning.
    [[nodiscard]] std::int32_t BelongState() const { return m_BelongState; }
    void SetBelongState(std::int32_t value) { m_BelongState = value; }
    void DisplayChat(const std::string& message) override;
    void OnDestroy() override;

protected:
    // Protected, so that outside code has to go through GSprite::Create.
    GMonster(std::int32_t roleID, std::int32_t resID, Components::Monster* view);
    void AfterCreate() override;

private:
    // Create builds the object from inside GSprite, which needs access to the protected
    // constructor.
    friend class GSprite;
    [[nodiscard]] Network::Data::GC_MonsterData* Record() const;

    // Held here and not in the session record, so it starts at 0 for each new object and is gone
    // with it.
    std::int32_t m_BelongState = 0;
};

} // namespace Brannock::Game::Objects
