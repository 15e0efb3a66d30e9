/*
 * Keeps a monster's state in the SessionData::Monsters entry for its role ID, which is looked up
 * again whenever a getter or setter runs and is not cached. Setters write that entry when it is
 * there, and several also hand the value to GSprite or to the on-screen view. The entry has to be
 * in the map before creation, because AfterCreate reads name, titles and HP for the view at that
 * moment. OnDestroy normally takes the entry out, after which getters fall back to neutral values
 * such as 0, -1 or an empty string.
 */
#include "world/creatures/GMonster.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "world/combat/CombatManager.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_MonsterData;

GMonster::GMonster(std::int32_t roleID, std::int32_t resID, Components::Monster* view)
    : GCreatureOf(roleID, resID, view)
{
}

// Kept out of the constructor because shared_from_this() needs a shared_ptr that already owns the
// object. Without a view the monster still exists as data, with nothing to fill in.
void GMonster::AfterCreate()
{
    Components::Monster* view = RoleObject3D();
    if (view == nullptr)
    {
        return;
    }
    // Comes first because the view finds its monster through this sprite: without it the view's
    // ResID() reads 0 and HasRecord() is false.
    view->SetReferenceSprite(std::static_pointer_cast<GSprite>(shared_from_this()));
    view->UpdateHP(HP(), MaxHP());
    view->SetName(Name());
    view->SetTitle(Title());
    view->SetTemporaryTitle(TempTitle());
    view->SetUIHeaderOffset(
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetModelName(ResID())));
    view->SetNameColor(Logic::CombatManager::GetNameColor(this));
    view->SetHPBarColor(Logic::CombatManager::GetHPBarColor(this));
}

// The pointer leads into the session map, so it must not be used after the entry is erased;
// callers fetch it, use it and drop it. Null means that the map has no entry for this role ID.
// Const covers this object and not the record, which is why setters can write through the result.
GC_MonsterData* GMonster::Record() const
{
    auto& monsters = SessionData::Monsters();
    const auto found = monsters.find(RoleID());
    return found == monsters.end() ? nullptr : &found->second;
}

std::string GMonster::Name() const
{
    const auto* record = Record();
    // The stored name is optional: an unset name and a missing record both read as an empty
    // string.
    return record == nullptr ? std::string() : record->Name.value_or("");
}

void GMonster::SetName(const std::string& name)
{
    // The record goes first, so that Name() already returns the new text while GSprite and the
    // view are being told.
    if (auto* record = Record())
    {
        record->Name = name;
    }
    GSprite::SetName(name);
    if (auto* view = RoleObject3D())
    {
        view->SetName(name);
    }
}

std::string GMonster::Title() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->Title.value_or("");
}

void GMonster::SetTitle(const std::string& title)
{
    if (auto* record = Record())
    {
        record->Title = title;
    }
    GSprite::SetTitle(title);
    if (auto* view = RoleObject3D())
    {
        view->SetTitle(title);
    }
}

std::string GMonster::TempTitle() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->TempTitle.value_or("");
}

void GMonster::SetTempTitle(const std::string& title)
{
    if (auto* record = Record())
    {
        record->TempTitle = title;
    }
    if (auto* view = RoleObject3D())
    {
        view->SetTemporaryTitle(title);
    }
}

Stage::Vector2 GMonster::Position() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

void GMonster::SetPosition(Stage::Vector2 position)
{
    GSprite::SetPosition(position);
    if (auto* record = Record())
    {
        // The cast cuts the fraction toward zero: after SetPosition with (12.7, 8.2), Position()
        // returns (12, 8), although GSprite was given the exact values.
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

std::int32_t GMonster::Direction() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Direction() : record->Direction;
}

void GMonster::SetDirection(std::int32_t direction)
{
    GSprite::SetDirection(direction);
    if (auto* record = Record())
    {
        record->Direction = direction;
    }
}

std::int32_t GMonster::MoveSpeed() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->MoveSpeed;
}

void GMonster::SetMoveSpeed(std::int32_t speed)
{
    if (auto* record = Record())
    {
        record->MoveSpeed = speed;
    }
    GSprite::SetMoveSpeed(speed);
}

std::int32_t GMonster::Level() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->Level;
}

// Goes to the record alone, so without a record the new level is dropped and Level() still reads
// 0.
void GMonster::SetLevel(std::int32_t level)
{
    if (auto* record = Record())
    {
        record->Level = level;
    }
}

bool GMonster::CanAttack() const
{
    const auto* record = Record();
    return record != nullptr && record->CanAttack;
}

void GMonster::SetCanAttack(bool value)
{
    if (auto* record = Record())
    {
        record->CanAttack = value;
    }
}

std::int32_t GMonster::HP() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->HP;
}

void GMonster::SetHP(std::int32_t hp)
{
    if (auto* record = Record())
    {
        record->HP = hp;
    }
    // Passed on even without a record, though HP() then still reads 0.
    GSprite::SetHP(hp);
}

std::int32_t GMonster::MaxHP() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->MaxHP;
}

void GMonster::SetMaxHP(std::int32_t maxHP)
{
    if (auto* record = Record())
    {
        record->MaxHP = maxHP;
    }
    GSprite::SetMaxHP(maxHP);
}

std::int32_t GMonster::MonsterType() const
{
    const auto* record = Record();
    // -1 keeps a missing record apart from type 0.
    return record == nullptr ? -1 : record->MonsterType;
}

void GMonster::SetMonsterType(std::int32_t value)
{
    if (auto* record = Record())
    {
        record->MonsterType = value;
    }
}

void GMonster::DisplayChat(const std::string& message)
{
    if (auto* view = RoleObject3D())
    {
        view->DisplayChat(message);
    }
}

void GMonster::OnDestroy()
{
    GSprite::OnDestroy();
    // GSprite::OnDestroy runs outside this block, so what gets logged here is a failure of the
    // record cleanup alone.
    try
    {
        // A newer object with this role ID uses the same map entry, so erasing it here would leave
        // that object without a record.
        if (!IDTakenByNewer())
        {
            SessionData::Monsters().erase(RoleID());
        }
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Objects
