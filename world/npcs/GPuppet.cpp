#include "world/npcs/GPuppet.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/scene/GScene.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_PuppetData;

GPuppet::GPuppet(std::int32_t roleID, std::int32_t resID, Components::Puppet* view)
    : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>()
                                      : Stage::Ref<Stage::SceneObject>(&view->GetSceneObject())),
      m_RoleObject3D(view), m_ResID(resID)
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
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetModelName(m_ResID)));
}

GC_PuppetData* GPuppet::Record() const
{
    auto& records = SessionData::Puppets();
    const auto found = records.find(RoleID());
    return found == records.end() ? nullptr : &found->second;
}

std::string GPuppet::Name() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->Name.value_or("");
}

std::int32_t GPuppet::OwnerRoleID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->OwnerID;
}

std::int32_t GPuppet::SkillID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->SkillID;
}

std::int32_t GPuppet::Level() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->Level;
}

Stage::Vector2 GPuppet::Position() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

void GPuppet::SetPosition(Stage::Vector2 position)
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

void GPuppet::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        SessionData::Puppets().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

void GPuppet::DoAttack()
{
    if (auto* view = RoleObject3D())
    {
        view->DoAttack();
    }
}

} // namespace Brannock::Game::Objects
