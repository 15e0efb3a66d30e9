#pragma once

#include "world/creatures/Puppet.h"
#include "world/objects/GSprite.h"

namespace Brannock::Game::Network::Data
{
struct GC_PuppetData;
}

namespace Brannock::Game::Objects
{

// A puppet summoned by a role's skill, which attacks: a view over its record in SessionData::Puppets,
// shown by a Puppet view.
// Made with GSprite::Create<GPuppet>(roleID, resID, view).
class GPuppet : public GSprite
{
public:
    // Marks and puppets float this far above the ground.
    static constexpr float HeightAboveGround = 5.0f;

    [[nodiscard]] Components::Puppet* RoleObject3D() const { return m_RoleObject3D.Get(); }
    [[nodiscard]] std::int32_t ResID() const { return m_ResID; }

    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::int32_t OwnerRoleID() const;
    [[nodiscard]] std::int32_t SkillID() const;
    [[nodiscard]] std::int32_t Level() const override;
    // The view's attack (the server's puppet-attack report drives the view directly).
    void DoAttack();
    [[nodiscard]] Stage::Vector2 Position() const override;
    // The object floats 5 above the ground at the point; the record gets the point.
    void SetPosition(Stage::Vector2 position) override;
    void OnDestroy() override;

protected:
    GPuppet(std::int32_t roleID, std::int32_t resID, Components::Puppet* view);
    void AfterCreate() override;

private:
    friend class GSprite;
    [[nodiscard]] Network::Data::GC_PuppetData* Record() const;

    Stage::Ref<Components::Puppet> m_RoleObject3D;
    std::int32_t m_ResID = 0;
};

} // namespace Brannock::Game::Objects
