#pragma once

#include "world/combat/ICombatTarget.h"
#include "world/creatures/GCreature.h"
#include "world/creatures/Pet.h"

namespace Brannock::Game::Network::Data
{
struct GC_DBPetData;
struct PetDataMini;
} // namespace Brannock::Game::Network::Data

namespace Brannock::Game::Objects
{

// A pet in the world, the leader's or another player's: a view over its record in SessionData::Pets
// (and, for the leader's own pets, the pet's entry in the leader's record), shown by a Pet view. It keeps
// its owner's pace. Made with GSprite::Create<GPet>(roleID, resID, view).
class GPet : public GCreatureOf<Components::Pet>, public ICombatTarget
{
public:
    [[nodiscard]] Kind CombatKind() const override { return Kind::Pet; }
    static constexpr std::int32_t SpeedWithoutOwner = 100;

    [[nodiscard]] std::string Name() const override;
    void SetName(const std::string& name) override;
    [[nodiscard]] std::int32_t TitleID() const;
    void SetTitleID(std::int32_t titleID);
    [[nodiscard]] std::int32_t Savvy() const;
    [[nodiscard]] std::int32_t OwnerRoleID() const override;
    [[nodiscard]] Stage::Vector2 Position() const override;
    void SetPosition(Stage::Vector2 position) override;
    [[nodiscard]] std::int32_t Direction() const override;
    void SetDirection(std::int32_t direction) override;
    // The owner's speed while owner and record are there; 100 otherwise.
    [[nodiscard]] std::int32_t MoveSpeed() const override;
    [[nodiscard]] std::int32_t Level() const override;
    void SetLevel(std::int32_t level) override;
    [[nodiscard]] std::int32_t CombatRelationship() const override;
    void SetCombatRelationship(std::int32_t value);
    [[nodiscard]] std::int32_t HP() const override;
    void SetHP(std::int32_t hp) override;
    [[nodiscard]] std::int32_t MaxHP() const override;
    void SetMaxHP(std::int32_t maxHP) override;
    void DisplayChat(const std::string& message) override;
    void OnDestroy() override;

    // The leader's own record of this pet, or null for another player's pet.
    [[nodiscard]] Network::Data::GC_DBPetData* OwnPet() const;

protected:
    GPet(std::int32_t roleID, std::int32_t resID, Components::Pet* view) : GCreatureOf(roleID, resID, view) {}
    void AfterCreate() override;
    // The leader's pet no longer is its current pet, and the scripts hear of it.
    void OnDeath() override;

private:
    friend class GSprite;
    [[nodiscard]] Network::Data::PetDataMini* Record() const;
};

} // namespace Brannock::Game::Objects
