/*
 * Shows a bot whose name, title, level, faction, sex and stall name live in a role record in
 * SessionData, looked up by role id at each call instead of being held. AfterCreate copies the
 * texts to the view; later setters write the record, and SetStallName also updates the view.
 * DoIdle and DoSit share CurrentAction to skip repeats. OnDestroy takes the record out of the map,
 * after which getters give -1 or an empty string.
 */
#include "world/npcs/GDecoBot.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "stage/scene/SceneObject.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::RoleData;

namespace
{
constexpr std::int32_t Idle = 0;
constexpr std::int32_t Seated = 5;
} // namespace

// The base gets the view's scene object, or an empty reference without a view; such a bot still
// works on its record but shows nothing.
GDecoBot::GDecoBot(std::int32_t roleID, Components::DecoBot* view)
    : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>()
                                      : Stage::Ref<Stage::SceneObject>(&view->GetSceneObject())),
      m_RoleObject3D(view)
{
}

void GDecoBot::AfterCreate()
{
    Components::DecoBot* view = RoleObject3D();
    if (view == nullptr)
    {
        return;
    }
    // shared_from_this needs a shared_ptr that already owns the bot, so the link is made here and
    // not in the constructor.
    view->SetReferenceObject(std::static_pointer_cast<GDecoBot>(shared_from_this()));
    view->SetName(Name());
    view->SetTitle(Title());
    view->SetStallName(StallName());
    view->SetUIHeaderOffset(Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::ObjectRenderer::DefaultModel));
}

// The pointer goes into the session's map and is valid only while the entry stays there, so
// callers fetch it anew and don't store it.
RoleData* GDecoBot::Record() const
{
    auto& bots = SessionData::DecoBots();
    const auto found = bots.find(RoleID());
    return found == bots.end() ? nullptr : &found->second;
}

std::string GDecoBot::Name() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->RoleName.value_or("");
}

void GDecoBot::SetName(const std::string& name)
{
    if (auto* record = Record())
    {
        record->RoleName = name;
    }
    GSprite::SetName(name);
}

std::string GDecoBot::Title() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->TemporaryTitle.value_or("");
}

void GDecoBot::SetTitle(const std::string& title)
{
    if (auto* record = Record())
    {
        record->TemporaryTitle = title;
    }
}

std::int32_t GDecoBot::Level() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->Level;
}

void GDecoBot::SetLevel(std::int32_t level)
{
    if (auto* record = Record())
    {
        record->Level = level;
    }
}

std::int32_t GDecoBot::FactionID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->FactionID;
}

void GDecoBot::SetFactionID(std::int32_t value)
{
    if (auto* record = Record())
    {
        record->FactionID = value;
    }
}

std::int32_t GDecoBot::Sex() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->Sex;
}

std::string GDecoBot::StallName() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->StallName.value_or("");
}

void GDecoBot::SetStallName(const std::string& name)
{
    if (auto* record = Record())
    {
        record->StallName = name;
    }
    if (auto* view = RoleObject3D())
    {
        view->SetStallName(name);
    }
}

void GDecoBot::DisplayChat(const std::string& message)
{
    if (auto* view = RoleObject3D())
    {
        view->DisplayChat(message);
    }
}

void GDecoBot::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        // Erased after the base teardown, so code running there can still read the record; an id
        // with no entry is no error.
        SessionData::DecoBots().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

void GDecoBot::DoIdle(bool force)
{
    // With force the view is told again even when the bot already idles, as NPCKinds does for a
    // bot just placed.
    if (!force && CurrentAction == Idle)
    {
        return;
    }
    CurrentAction = Idle;
    if (auto* view = RoleObject3D())
    {
        view->DoIdle();
    }
}

void GDecoBot::DoSit()
{
    if (CurrentAction == Seated)
    {
        return;
    }
    CurrentAction = Seated;
    if (auto* view = RoleObject3D())
    {
        view->DoSit();
    }
}

} // namespace Brannock::Game::Objects
