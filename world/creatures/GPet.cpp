/*
 * Presents a pet through its SessionData::Pets entry, looked up by role ID whenever a value is
 * needed. A pet of the leader has a second entry in the leader's role data, and the setters for
 * name, title, level, HP and maximum HP write both so that they agree. Position, direction and
 * combat relationship go to the scene entry alone. AfterCreate fills the view from the scene
 * entry, so that entry must be there first; OnDestroy removes it but leaves the leader's own entry
 * in place.
 */
#include "world/creatures/GPet.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "net/LuaEventType.h"
#include "render/ObjectRenderer.h"
#include "render/creatures/MonsterRenderer.h"
#include "script/LuaSystemManager.h"
#include "world/combat/CombatManager.h"
#include "world/objects/ObjectManager.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Network::Data::GC_DBPetData;
using Network::Data::PetDataMini;

void GPet::AfterCreate()
{
    Components::Pet* view = RoleObject3D();
    if (view == nullptr)
    {
        return;
    }
    // Set before the rest because the view looks up its pet, and with it the model ID, through
    // this sprite.
    view->SetReferenceSprite(std::static_pointer_cast<GSprite>(shared_from_this()));
    view->UpdateHP(HP(), MaxHP());
    view->SetName(Name());
    view->SetSavvy(Savvy());
    view->SetTitleID(TitleID());
    // The offset of the pet's own model (the pet template's model, not a monster template's).
    const Stage::Vector2 offset =
        Renderers::ObjectRenderer::GetModelUIHeaderOffset(Renderers::MonsterRenderer::GetPetModelName(ResID()));
    // Each savvy point adds 1/25 to the size, the same factor that Pet::OnModelReady applies to
    // the model, so the header keeps its place above a grown pet. Savvy 10 gives 1.4, which turns
    // an offset of (0, 50) into (0, 70). Change both places together.
    const float scale = static_cast<float>(Savvy()) / 25.0f + 1.0f;
    view->SetUIHeaderOffset({offset.x * scale, offset.y * scale});
    view->SetNameColor(Logic::CombatManager::GetNameColor(this));
    view->SetHPBarColor(Logic::CombatManager::GetHPBarColor(this));
}

PetDataMini* GPet::Record() const
{
    auto& pets = SessionData::Pets();
    const auto found = pets.find(RoleID());
    return found == pets.end() ? nullptr : &found->second;
}

// Role data and its pet list can both be absent, so each is checked before the search. The list
// has keys of its own, and FromPetSceneID turns the scene role ID into one. The entry stays owned
// by the role data, so callers must not delete it.
GC_DBPetData* GPet::OwnPet() const
{
    const auto& role = SessionData::RoleData();
    if (role == nullptr || !role->Pets)
    {
        return nullptr;
    }
    const auto found = role->Pets->find(SessionData::FromPetSceneID(RoleID()));
    return found == role->Pets->end() ? nullptr : found->second.get();
}

std::string GPet::Name() const
{
    const auto* record = Record();
    return record == nullptr ? std::string() : record->Name.value_or("");
}

void GPet::SetName(const std::string& name)
{
    if (auto* record = Record())
    {
        record->Name = name;
    }
    // For another player's pet OwnPet() is null, and the scene record alone is written.
    if (auto* own = OwnPet())
    {
        own->Name = name;
    }
    GSprite::SetName(name);
    if (auto* view = RoleObject3D())
    {
        view->SetName(name);
    }
}

std::int32_t GPet::TitleID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->TitleID;
}

void GPet::SetTitleID(std::int32_t titleID)
{
    if (auto* record = Record())
    {
        record->TitleID = titleID;
    }
    if (auto* own = OwnPet())
    {
        own->TitleID = titleID;
    }
    if (auto* view = RoleObject3D())
    {
        view->SetTitleID(titleID);
    }
}

std::int32_t GPet::Savvy() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->Savvy;
}

std::int32_t GPet::OwnerRoleID() const
{
    const auto* record = Record();
    return record == nullptr ? -1 : record->OwnerID;
}

Stage::Vector2 GPet::Position() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Position()
                             : Stage::Vector2(static_cast<float>(record->PosX), static_cast<float>(record->PosY));
}

void GPet::SetPosition(Stage::Vector2 position)
{
    GSprite::SetPosition(position);
    if (auto* record = Record())
    {
        // Fractions are cut toward zero: -3.9 is stored as -3, and Position() then reads back -3.
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

std::int32_t GPet::Direction() const
{
    const auto* record = Record();
    return record == nullptr ? GSprite::Direction() : record->Direction;
}

void GPet::SetDirection(std::int32_t direction)
{
    GSprite::SetDirection(direction);
    if (auto* record = Record())
    {
        record->Direction = direction;
    }
}

// Asks the owner on every call and stores no speed, so a change in the owner's pace takes effect
// at once. An owner moving at 150 gives 150; if ObjectManager cannot find the owner, the pet falls
// back to its fixed speed.
std::int32_t GPet::MoveSpeed() const
{
    const auto* record = Record();
    if (record == nullptr)
    {
        return SpeedWithoutOwner;
    }
    const auto owner = Logic::ObjectManager::FindSprite(record->OwnerID);
    return owner == nullptr ? SpeedWithoutOwner : owner->MoveSpeed();
}

std::int32_t GPet::Level() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->Level;
}

void GPet::SetLevel(std::int32_t level)
{
    if (auto* record = Record())
    {
        record->Level = level;
    }
    if (auto* own = OwnPet())
    {
        own->Level = level;
    }
}

std::int32_t GPet::CombatRelationship() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->CombatRelationship;
}

void GPet::SetCombatRelationship(std::int32_t value)
{
    if (auto* record = Record())
    {
        record->CombatRelationship = value;
    }
}

std::int32_t GPet::HP() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->HP;
}

void GPet::SetHP(std::int32_t hp)
{
    if (auto* record = Record())
    {
        record->HP = hp;
    }
    if (auto* own = OwnPet())
    {
        own->HP = hp;
    }
    // With a record present, HP() already returns the new value when GSprite hears of it.
    GSprite::SetHP(hp);
}

std::int32_t GPet::MaxHP() const
{
    const auto* record = Record();
    return record == nullptr ? 0 : record->MaxHP;
}

void GPet::SetMaxHP(std::int32_t maxHP)
{
    if (auto* record = Record())
    {
        record->MaxHP = maxHP;
    }
    if (auto* own = OwnPet())
    {
        own->MaxHP = maxHP;
    }
    GSprite::SetMaxHP(maxHP);
}

void GPet::DisplayChat(const std::string& message)
{
    if (auto* view = RoleObject3D())
    {
        view->DisplayChat(message);
    }
}

void GPet::OnDeath()
{
    // Null means that this pet is not in the leader's list, so its death changes nothing in the
    // role data and sends no event.
    const GC_DBPetData* own = OwnPet();
    if (own == nullptr)
    {
        return;
    }
    // OwnPet() returned an entry, so the role data exists here and needs no second check. The ID
    // is cleared before the event goes out, so scripts that handle it already find -1.
    SessionData::RoleData()->CurrentPetID = -1;
    LuaSystem::LuaSystemManager::OnReceiveEvent(Engine::Network::LuaEventType::UpdatePet, *own);
}

void GPet::OnDestroy()
{
    GSprite::OnDestroy();
    try
    {
        // The entry stays when a newer object has taken the ID, because that object reads the same
        // one.
        if (!IDTakenByNewer())
        {
            SessionData::Pets().erase(RoleID());
        }
    }
    catch (const std::exception& exception)
    {
        Engine::Utilities::BKDebug::LogException(exception);
    }
}

} // namespace Brannock::Game::Objects
