#include "world/npcs/GMark.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/combat/CombatManager.h"
#include "world/scene/GScene.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_MarkData;

GMark::GMark(std::int32_t roleID, std::int32_t resID, Components::Mark* view)
    : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>()
                                      : Stage::Ref<Stage::SceneObject>(&view->GetSceneObject())),
      m_RoleObject3D(view), m_ResID(resID)
{
}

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
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetModelName(m_ResID)));
    view->SetNameColor(Logic::CombatManager::GetNameColor(this));
    view->SetHPBarColor(Logic::CombatManager::GetHPBarColor(this));
}

GC_MarkData* GMark::Record() const
{
    auto& records = SessionData::Marks();
    const auto found = records.find(RoleID());
    return found == records.end() ? nullptr : &found->second;
}

std::string GMark::Name() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->Name.value_or("");
}

std::int32_t GMark::OwnerRoleID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->OwnerID;
}

std::int32_t GMark::SkillID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->SkillID;
}

std::int32_t GMark::Level() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->Level;
}

Stage::Vector2 GMark::Position() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

void GMark::SetPosition(Stage::Vector2 position)
{
    if (Stage::SceneObject* object = Object3D().Get())
    {
        const auto scene = GScene::Current();
        const float ground = scene == nullptr ? 0.0f : scene->GetGroundHeight({position.x, 0.0f, position.y});
        object->GetTransform().SetLocalPosition({position.x, ground + HeightAboveGround, position.y});
    }
    if (auto* record = Record())
    {
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

void GMark::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        SessionData::Marks().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

std::int32_t GMark::CombatRelationship() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->CombatRelationship;
}

void GMark::SetCombatRelationship(std::int32_t value)
{
    if (auto* record = Record())
    {
        record->CombatRelationship = value;
    }
}

std::int32_t GMark::HP() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->HP;
}

void GMark::SetHP(std::int32_t hp)
{
    if (auto* record = Record())
    {
        record->HP = hp;
    }
    GSprite::SetHP(hp);
}

std::int32_t GMark::MaxHP() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->MaxHP;
}

void GMark::SetMaxHP(std::int32_t maxHP)
{
    if (auto* record = Record())
    {
        record->MaxHP = maxHP;
    }
    GSprite::SetMaxHP(maxHP);
}

} // namespace Brannock::Game::Objects
