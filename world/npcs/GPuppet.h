#pragma once

#include "data/records/GC_PuppetData.h"
#include "world/creatures/Puppet.h"
#include "world/npcs/GSkillSummon.h"

namespace Brannock::Game::Objects
{

// A puppet summoned by a role's skill, which attacks: a view over its record in SessionData::Puppets,
// shown by a Puppet view.
// Made with GSprite::Create<GPuppet>(roleID, resID, view).
class GPuppet
    : public GSkillSummon<Network::Data::GC_PuppetData, Components::Puppet, &Engine::Logic::SessionData::Puppets>
{
public:
    // The view's attack (the server's puppet-attack report drives the view directly).
    void DoAttack();

protected:
    GPuppet(std::int32_t roleID, std::int32_t resID, Components::Puppet* view);
    void AfterCreate() override;

private:
    friend class GSprite;
};

} // namespace Brannock::Game::Objects
