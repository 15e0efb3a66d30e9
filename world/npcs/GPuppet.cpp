/*
 * Links a puppet to its view when it is made and passes attacks straight to that view. Name and
 * record handling come from GSkillSummon, and a puppet without a view ignores both calls.
 */
#include "world/npcs/GPuppet.h"

#include "data/session/SessionData.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"


namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_PuppetData;

GPuppet::GPuppet(std::int32_t roleID, std::int32_t resID, Components::Puppet* view) : GSkillSummon(roleID, resID, view)
{
}

void GPuppet::AfterCreate()
{
    Components::Puppet* view = RoleObject3D();
    if (view == nullptr)
    {
        return;
    }
    view->SetReferenceSprite(std::static_pointer_cast<GSprite>(shared_from_this()));
    view->SetName(Name());
    view->SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetModelName(ResID())));
}

// Keeps no CurrentAction check, so each call reaches the view again.
void GPuppet::DoAttack()
{
    if (auto* view = RoleObject3D())
    {
        view->DoAttack();
    }
}

} // namespace Brannock::Game::Objects
