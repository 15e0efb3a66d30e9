/*
 * Implements the sprite that fixed and walking NPCs build on: name, title, position and direction
 * are read from and written to a record found by role id. RecordsOf picks the session map for the
 * record type at compile time. Name and title changes also go to the base and the view, position
 * and direction to the base, which answers for those two when no record exists. OnDestroy removes
 * the record after the base teardown.
 */
#include "world/npcs/GRecordNPC.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_MovingNPCData;
using Network::Data::GC_NPCData;

namespace
{
// The session's map that holds records of the kind.
auto& RecordsOf(const GC_NPCData* /*kind*/)
{
    return SessionData::NPCs();
}
auto& RecordsOf(const GC_MovingNPCData* /*kind*/)
{
    return SessionData::MovingNPCs();
}

// The null pointer serves only to choose the RecordsOf overload by its type and is never read. A
// record type without an overload doesn't compile.
template <class Record> auto& Records()
{
    return RecordsOf(static_cast<const Record*>(nullptr));
}
} // namespace

// The base is initialised before the members, so view->Object() is read while view still holds the
// pointer; only then is it moved into m_RoleObject3D.
template <class Record>
GRecordNPC<Record>::GRecordNPC(std::int32_t roleID, std::int32_t resID, std::shared_ptr<INPCView> view)
    : GSprite(roleID, view == nullptr ? Stage::Ref<Stage::SceneObject>() : view->Object()),
      m_RoleObject3D(std::move(view)), m_ResID(resID)
{
}

template <class Record> void GRecordNPC<Record>::AfterCreate()
{
    if (m_RoleObject3D == nullptr)
    {
        return;
    }
    // The view takes a weak_ptr, so the NPC owning its view and the view pointing back don't keep
    // each other alive.
    m_RoleObject3D->SetReferenceObject(std::static_pointer_cast<GSprite>(shared_from_this()));
    m_RoleObject3D->SetName(Name());
    m_RoleObject3D->SetTitle(Title());
    // Chosen at compile time: the branch is built only for record types with a TaskState field, so
    // the others make no SetTaskState call.
    if constexpr (requires(const Record& record) { record.TaskState; })
    {
        const auto* record = FindRecord();
        m_RoleObject3D->SetTaskState(record == nullptr ? 0 : record->TaskState);
    }
    m_RoleObject3D->SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetNPCModelName(m_ResID)));
}

template <class Record> Record* GRecordNPC<Record>::FindRecord() const
{
    auto& records = Records<Record>();
    const auto found = records.find(RoleID());
    return found == records.end() ? nullptr : &found->second;
}

template <class Record> std::string GRecordNPC<Record>::Name() const
{
    const auto* record = FindRecord();
    return record == nullptr ? std::string() : record->Name.value_or("");
}

template <class Record> void GRecordNPC<Record>::SetName(const std::string& name)
{
    if (auto* record = FindRecord())
    {
        record->Name = name;
    }
    GSprite::SetName(name);
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->SetName(name);
    }
}

template <class Record> std::string GRecordNPC<Record>::Title() const
{
    const auto* record = FindRecord();
    return record == nullptr ? std::string() : record->Title.value_or("");
}

template <class Record> void GRecordNPC<Record>::SetTitle(const std::string& title)
{
    if (auto* record = FindRecord())
    {
        record->Title = title;
    }
    GSprite::SetTitle(title);
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->SetTitle(title);
    }
}

template <class Record> Stage::Vector2 GRecordNPC<Record>::Position() const
{
    const auto* record = FindRecord();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

template <class Record> void GRecordNPC<Record>::SetPosition(Stage::Vector2 position)
{
    GSprite::SetPosition(position);
    if (auto* record = FindRecord())
    {
        // The record holds whole numbers and the cast drops the fraction towards zero: 12.7 is
        // stored as 12, and Position() then returns 12.0, not 12.7.
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

template <class Record> std::int32_t GRecordNPC<Record>::Direction() const
{
    const auto* record = FindRecord();
    return record == nullptr ? GSprite::Direction() : record->Direction;
}

template <class Record> void GRecordNPC<Record>::SetDirection(std::int32_t direction)
{
    GSprite::SetDirection(direction);
    if (auto* record = FindRecord())
    {
        record->Direction = direction;
    }
}

template <class Record> void GRecordNPC<Record>::DisplayChat(const std::string& message)
{
    if (m_RoleObject3D != nullptr)
    {
        m_RoleObject3D->DisplayChat(message);
    }
}

template <class Record> void GRecordNPC<Record>::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        Records<Record>().erase(RoleID());
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

template <class Record> void GRecordNPC<Record>::DoIdle(bool force)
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

// The member definitions are in this file, so a further record type needs its own line here, an
// extern template line in the header and a RecordsOf overload.
template class GRecordNPC<GC_NPCData>;
template class GRecordNPC<GC_MovingNPCData>;

} // namespace Brannock::Game::Objects
