#include "world/npcs/GMovingNPC.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_MovingNPCData;

GMovingNPC::GMovingNPC(std::int32_t roleID, std::int32_t resID, std::shared_ptr<INPCView> view)
    : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>() : view->Object()),
      m_RoleObject3D(std::move(view)), m_ResID(resID)
{
}

void GMovingNPC::AfterCreate()
{
    if (m_RoleObject3D == nullptr)
    {
        return;
    }
    m_RoleObject3D->SetReferenceObject(std::static_pointer_cast<GSprite>(shared_from_this()));
    m_RoleObject3D->SetName(Name());
    m_RoleObject3D->SetTitle(Title());
    m_RoleObject3D->SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetNPCModelName(m_ResID)));
}

GC_MovingNPCData* GMovingNPC::Record() const
{
    auto& records = SessionData::MovingNPCs();
    const auto found = records.find(RoleID());
    return found == records.end() ? nullptr : &found->second;
}

std::string GMovingNPC::Name() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->Name.value_or("");
}

void GMovingNPC::SetName(const std::string& name)
{
    if (auto* record = Record())
    {
        record->Name = name;
    }
    GSprite::SetName(name);
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->SetName(name);
    }
}

std::string GMovingNPC::Title() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->Title.value_or("");
}

void GMovingNPC::SetTitle(const std::string& title)
{
    if (auto* record = Record())
    {
        record->Title = title;
    }
    GSprite::SetTitle(title);
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->SetTitle(title);
    }
}

Stage::Vector2 GMovingNPC::Position() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

void GMovingNPC::SetPosition(Stage::Vector2 position)
{
    GSprite::SetPosition(position);
    if (auto* record = Record())
    {
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

std::int32_t GMovingNPC::Direction() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Direction() : record->Direction;
}

void GMovingNPC::SetDirection(std::int32_t direction)
{
    GSprite::SetDirection(direction);
    if (auto* record = Record())
    {
        record->Direction = direction;
    }
}

void GMovingNPC::DisplayChat(const std::string& message)
{
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->DisplayChat(message);
    }
}

void GMovingNPC::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        SessionData::MovingNPCs().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

void GMovingNPC::DoIdle(bool force)
{
    if (!force && CurrentAction == 0)
    {
        return;
    }
    CurrentAction = 0;
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->DoIdle();
    }
}

void GMovingNPC::DoRun()
{
    if (CurrentAction == 2)
    {
        return;
    }
    CurrentAction = 2;
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->DoRun();
    }
}

} // namespace Brannock::Game::Objects
