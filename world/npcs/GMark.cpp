/*
 * Ties a mark's hit points and combat relationship to its session record and fills in its view
 * when it is made. Getters look the record up on each call and give 0 when it is gone, while
 * setters then skip the record. AfterCreate reads those getters, so the record has to be in the
 * session's map before the mark is created.
 */
#include "world/npcs/GMark.h"

#include "data/session/SessionData.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "world/combat/CombatManager.h"


namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_MarkData;

GMark::GMark(std::int32_t roleID, std::int32_t resID, Components::Mark* view) : GSkillSummon(roleID, resID, view) {}

void GMark::AfterCreate()
{
    Components::Mark* view = RoleObject3D();
    if (view == nullptr)
    {
        return;
    }
    view->SetReferenceSprite(std::static_pointer_cast<GSprite>(shared_from_this()));
    view->UpdateHP(HP(), MaxHP());
    view->SetName(Name());
    view->SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetModelName(ResID())));
    view->SetNameColor(Logic::CombatManager::GetNameColor(this));
    view->SetHPBarColor(Logic::CombatManager::GetHPBarColor(this));
}

std::int32_t GMark::CombatRelationship() const
{
    const auto* record = FindRecord();
    return record == nullptr ? 0 : record->CombatRelationship;
}

void GMark::SetCombatRelationship(std::int32_t value)
{
    if (auto* record = FindRecord())
    {
        record->CombatRelationship = value;
    }
}

// A mark without a record has 0 here, so IsDeath, which tests HP() <= 0, counts it as dead.
std::int32_t GMark::HP() const
{
    const auto* record = FindRecord();
    return record == nullptr ? 0 : record->HP;
}

// The record is written before the base call, so HP() already returns the new value inside it.
void GMark::SetHP(std::int32_t hp)
{
    if (auto* record = FindRecord())
    {
        record->HP = hp;
    }
    GSprite::SetHP(hp);
}

std::int32_t GMark::MaxHP() const
{
    const auto* record = FindRecord();
    return record == nullptr ? 0 : record->MaxHP;
}

void GMark::SetMaxHP(std::int32_t maxHP)
{
    if (auto* record = FindRecord())
    {
        record->MaxHP = maxHP;
    }
    GSprite::SetMaxHP(maxHP);
}

} // namespace Brannock::Game::Objects
