/*
 * Provides the records through which Lua scripts see players, the leader, buffs, map objects, the
 * selected target, the leader's pet, skills and wings. Buff, skill and wing records take their
 * values when built, player views read through to a role record, and the target and pet values are
 * looked up afresh on each read from the current scene and the SessionData maps. A missing object
 * mostly shows as -1 or an empty string, though some values use 0, 100 or false instead.
 * RegisterViewRecords binds all of this to a Lua state, and InstallViewRecords hands that function
 * to LuaSystemManager.
 */
#include "script_api/records/ViewRecords.h"

#include "data/cache/SpriteCache.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "render/creatures/MonsterRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"

#include <fmt/format.h>

#include <regex>
#include <stdexcept>

namespace Brannock::LuaSystem::Records
{
namespace
{
using Engine::Logic::SessionData;
using Game::Logic::ObjectManager;
using Game::Network::Data::RoleData;
using Game::Objects::GRole;
using Game::Objects::GSprite;
using Game::Objects::IObject;
using Game::Renderers::MonsterRenderer;
using Game::Renderers::RoleRenderer;

// Null stands both for no current scene and for no selection, so callers need a single test. They
// keep the shared pointer in a local, which holds the object alive while they read from it.
std::shared_ptr<IObject> Target()
{
    const auto scene = Game::Objects::GScene::Current();
    return scene ? scene->SelectedTarget() : nullptr;
}

// The pointer refers to the entry inside the session's map and is good only while that entry stays
// there. The callers read from it at once and do not store it. They may pass the -1 that RoleID()
// gives without a target, counting on no role having that ID.
const RoleData* OtherRole(std::int32_t id)
{
    const auto found = SessionData::OtherRoles().find(id);
    return found == SessionData::OtherRoles().end() ? nullptr : &found->second;
}

// Asks with contains, not operator[], so a lookup cannot add an empty entry to the session's map.
template <class Map> bool Holds(Map& map, std::int32_t id)
{
    return map.contains(id);
}

// A portrait, in its "{0}_r" form when the sprite cache has that one.
std::string RoundOrPlain(const std::string& plain)
{
    const std::string round = plain + "_r";
    // A plain name "abc" gives "abc_r" if the cache has it and "abc" otherwise.
    return Engine::Managers::SpriteCache::HasSprite(round) ? round : plain;
}

// The kinds with a level and HP, known by their server records while their own classes are to come.
bool IsLevelled(const IObject& target)
{
    const std::int32_t id = target.RoleID();
    // Roles are recognised by their class, the other kinds by finding the ID in a session map. One
    // hit is enough, so the order of these tests does not affect the result.
    return dynamic_cast<const GRole*>(&target) != nullptr || Holds(SessionData::Monsters(), id) ||
           Holds(SessionData::Pets(), id) || Holds(SessionData::WildPets(), id) || Holds(SessionData::Marks(), id) ||
           Holds(SessionData::DecoBots(), id);
}

// Narrower than IsLevelled: wild pets and deco bots are left out. For those, Level() still reports
// a level while HPPercent() falls back to 100.
bool HasHP(const IObject& target)
{
    const std::int32_t id = target.RoleID();
    return dynamic_cast<const GRole*>(&target) != nullptr || Holds(SessionData::Monsters(), id) ||
           Holds(SessionData::Pets(), id) || Holds(SessionData::Marks(), id);
}

// Throws where the other lookups return null, so a pet value read without a leader role raises an
// error and cannot be mistaken for the 0 or -1 that describe the pet itself.
const RoleData& LeaderRecord()
{
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error("the leader's pet needs the leader's role, and there is none");
    }
    return *role;
}

// The session keys its pets by scene ID, so the pet's own ID must be converted first. OwnedPet, in
// contrast, takes the unconverted ID.
const Game::Network::Data::PetDataMini* PetInView(std::int32_t petID)
{
    const auto found = SessionData::Pets().find(SessionData::ToPetSceneID(petID));
    return found == SessionData::Pets().end() ? nullptr : &found->second;
}

// The leader's pet that is out, as the scene has it; null when none is out or it is not in view.
const Game::Network::Data::PetDataMini* CurrentPetInView()
{
    const std::int32_t petID = LeaderRecord().CurrentPetID;
    // The -1 is caught here so that it is never converted to a scene ID and looked up.
    return petID == -1 ? nullptr : PetInView(petID);
}

// Null covers three cases: the role has no pet collection, the ID is not in it, or the entry holds
// a null pointer.
const Game::Network::Data::GC_DBPetData* OwnedPet(const RoleData& role, std::int32_t petID)
{
    if (!role.Pets)
    {
        return nullptr;
    }
    const auto found = role.Pets->find(petID);
    return found == role.Pets->end() || !found->second ? nullptr : found->second.get();
}
} // namespace

// Multiplies before dividing, because value / maximum alone would be 0 for anything below the
// maximum. The 64-bit parameters leave room for that: 30000000 * 100 would not fit in 32 bits. The
// result is cut, not rounded, so 1 of 3 gives 33 and 1 of 200 gives 0. It is not limited to 100
// either: 150 of 100 gives 150. A maximum of zero or less gives 0 and avoids the division.
std::int32_t Percent(std::int64_t value, std::int64_t maximum)
{
    return maximum <= 0 ? 0 : static_cast<std::int32_t>(value * 100 / maximum);
}

Math::Vector2Int LuaPlayerData::Position() const
{
    return Math::Vector2Int(m_RoleData->PosX, m_RoleData->PosY);
}

// The leader counts as dead while there is no scene or the scene has no leader object, so scripts
// see true in those states.
bool LuaLeaderData::IsDeath()
{
    const auto scene = Game::Objects::GScene::Current();
    return !scene || !scene->Leader || scene->Leader->IsDeath();
}

// The remaining time is fixed at this moment; a script that wants a later value needs a newly
// built record.
LuaBuffData::LuaBuffData(const Game::Network::Data::DBBuffData& buff)
    : BuffID(buff.ID), DurationTick(DurationTickOf(buff, Engine::Utilities::DateTimeUtils::NowTicks())),
      Stack(buff.Stack), Level(buff.Level)
{
}

// Works in milliseconds from a Duration in seconds, with three outcomes. A Duration of -1 is
// passed through unscaled. A realtime buff counts from its start, so 30 seconds begun 10 seconds
// ago gives 20000, and the value turns negative once the time is over. Any other buff reports its
// full Duration, 30000 here, whatever its start time.
std::int64_t LuaBuffData::DurationTickOf(const Game::Network::Data::DBBuffData& buff, std::int64_t nowMilliseconds)
{
    if (buff.Duration == -1)
    {
        return -1;
    }
    if (buff.IsRealtime)
    {
        return Engine::Utilities::DateTimeUtils::GetTicks(buff.StartTime) +
               static_cast<std::int64_t>(buff.Duration) * 1000 - nowMilliseconds;
    }
    return static_cast<std::int64_t>(buff.Duration) * 1000;
}

// Looks the sprite up by RoleID on each read, as do the methods below up to TeamRank(), so the
// answer follows the live object and not the stored fields. A sprite that is not found counts as
// not dead.
bool LuaMapSpriteData::IsDeath() const
{
    const auto sprite = ObjectManager::FindSprite(RoleID);
    return sprite && sprite->IsDeath();
}

// Asks for a GRole, so -1 means that no such role was found under this ID.
std::int32_t LuaMapSpriteData::AvartaID() const
{
    const auto role = ObjectManager::FindSprite<GRole>(RoleID);
    return role ? role->AvartaID() : -1;
}

std::int32_t LuaMapSpriteData::HP() const
{
    const auto sprite = ObjectManager::FindSprite(RoleID);
    return sprite ? sprite->HP() : -1;
}

std::int32_t LuaMapSpriteData::MaxHP() const
{
    const auto sprite = ObjectManager::FindSprite(RoleID);
    return sprite ? sprite->MaxHP() : -1;
}

// The role carries only the full guild title, from which GuildNameOf cuts the name. Without a role
// the result is empty.
std::string LuaMapSpriteData::GuildName() const
{
    const auto role = ObjectManager::FindSprite<GRole>(RoleID);
    return role ? GuildNameOf(role->GuildTitle()) : std::string();
}

// Takes the text between the first "]" and the last "-" after it, then trims it: "[S1] Iron Wolves
// - Captain" gives "Iron Wolves". The match is greedy, so a dash within the name survives: "[S1]
// A-B - Captain" gives "A-B". A title without this shape comes back whole.
std::string LuaMapSpriteData::GuildNameOf(const std::string& guildTitle)
{
    if (guildTitle.empty())
    {
        return {};
    }
    // Static, so the pattern is compiled on the first call only and reused after that.
    static const std::regex s_Pattern(R"(\](.*)\-)");
    std::smatch match;
    if (!std::regex_search(guildTitle, match, s_Pattern))
    {
        return guildTitle;
    }
    const std::string name = match[1].str();
    const auto first = name.find_first_not_of(" \t\r\n");
    // Nothing but blanks between the marks gives an empty name. The test must come before substr,
    // which would throw if given npos as its start.
    if (first == std::string::npos)
    {
        return {};
    }
    // Both searches give positions, hence the + 1 for a length: in " Iron " the first is 1 and the
    // last is 4, which makes 4 characters.
    return name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
}

std::int32_t LuaMapSpriteData::TeamRank() const
{
    const auto role = ObjectManager::FindSprite<GRole>(RoleID);
    return role ? static_cast<std::int32_t>(role->TeamRank()) : -1;
}

// A record without a position is measured from (0, 0), so the call gives a number even then.
float LuaMapSpriteData::Distance(const Math::Vector2& b) const
{
    return Math::Vector2::GetDis(Position.value_or(Math::Vector2(0, 0)), b);
}

std::int32_t SelectedTargetData::RoleID()
{
    const auto target = Target();
    return target ? target->RoleID() : -1;
}

// Tests the session maps one after another, and the first that holds the target's ID decides the
// number. The scripts receive these bare numbers, so they must stay as they are. The result is -1
// both without a target and for an ID found in none of the maps tested here.
std::int32_t SelectedTargetData::Type()
{
    const auto target = Target();
    if (!target)
    {
        return -1;
    }
    const std::int32_t id = target->RoleID();
    if (Holds(SessionData::OtherRoles(), id))
    {
        return 0;
    }
    if (Holds(SessionData::Pets(), id))
    {
        return 1;
    }
    // The record itself is needed here, not just its presence: a MonsterType of 4 gives 20, while
    // 2 or 6 gives 2.
    if (const auto monster = SessionData::Monsters().find(id); monster != SessionData::Monsters().end())
    {
        // Elite, Leader and Boss.
        return monster->second.MonsterType >= 3 && monster->second.MonsterType <= 5 ? 20 : 2;
    }
    if (Holds(SessionData::NPCs(), id))
    {
        return 3;
    }
    if (Holds(SessionData::MovingNPCs(), id))
    {
        return 4;
    }
    if (Holds(SessionData::Marks(), id))
    {
        return 5;
    }
    if (Holds(SessionData::Puppets(), id))
    {
        return 6;
    }
    if (Holds(SessionData::DecoBots(), id))
    {
        return 7;
    }
    return -1;
}

std::int32_t SelectedTargetData::MonsterBelongState()
{
    // Nothing in the client sets a monster's belong state: it stays 0.
    return 0;
}

// The first session map that holds the ID chooses where the portrait comes from. Roles and deco
// bots use their AvartaID through RoleRenderer; the other kinds use a resource or template ID
// through MonsterRenderer. No target gives an empty string, which differs from a target without a
// portrait, for which DefaultAvarta is returned.
std::string SelectedTargetData::Avarta()
{
    const auto target = Target();
    if (!target)
    {
        return {};
    }
    const std::int32_t id = target->RoleID();
    std::string portrait;
    if (const RoleData* role = OtherRole(id))
    {
        portrait = RoleRenderer::GetAvartaIcon(role->AvartaID);
    }
    else if (const auto pet = SessionData::Pets().find(id); pet != SessionData::Pets().end())
    {
        portrait = RoundOrPlain(MonsterRenderer::GetMonsterAvarta(pet->second.ResID));
    }
    else if (const auto monster = SessionData::Monsters().find(id); monster != SessionData::Monsters().end())
    {
        // Monsters are looked up by TemplateID, whereas pets and marks pass their ResID to the
        // same function.
        portrait = RoundOrPlain(MonsterRenderer::GetMonsterAvarta(monster->second.TemplateID));
    }
    else if (const auto npc = SessionData::NPCs().find(id); npc != SessionData::NPCs().end())
    {
        portrait = RoundOrPlain(MonsterRenderer::GetNPCAvarta(npc->second.ResID));
    }
    else if (const auto moving = SessionData::MovingNPCs().find(id); moving != SessionData::MovingNPCs().end())
    {
        portrait = RoundOrPlain(MonsterRenderer::GetNPCAvarta(moving->second.ResID));
    }
    else if (const auto wild = SessionData::WildPets().find(id); wild != SessionData::WildPets().end())
    {
        // The "_r" form is taken outright here, without asking the sprite cache.
        portrait = MonsterRenderer::GetPetAvarta(wild->second.ResID) + "_r";
    }
    else if (const auto mark = SessionData::Marks().find(id); mark != SessionData::Marks().end())
    {
        portrait = RoundOrPlain(MonsterRenderer::GetMonsterAvarta(mark->second.ResID));
    }
    else if (const auto bot = SessionData::DecoBots().find(id); bot != SessionData::DecoBots().end())
    {
        portrait = RoleRenderer::GetAvartaIcon(bot->second.AvartaID);
    }
    // Catches two cases: the ID was in none of the maps above, or the renderer returned an empty
    // name.
    return portrait.empty() ? std::string(DefaultAvarta) : portrait;
}

std::string SelectedTargetData::Name()
{
    const auto target = Target();
    return target ? target->Name() : std::string();
}

std::int32_t SelectedTargetData::Level()
{
    const auto target = Target();
    // A dynamic_cast of a null pointer gives null, so having no target needs no test of its own
    // and ends in -1 as well.
    const auto* sprite = dynamic_cast<const GSprite*>(target.get());
    return sprite != nullptr && IsLevelled(*sprite) ? sprite->Level() : -1;
}

// Reads the session's record of another role, not the scene object. The result is -1 without a
// target and for a target that is not in OtherRoles. The guild, allies and team leader values
// below follow the same path.
std::int32_t SelectedTargetData::TeamID()
{
    const RoleData* role = OtherRole(RoleID());
    return role ? role->TeamID : -1;
}

std::int32_t SelectedTargetData::GuildID()
{
    const RoleData* role = OtherRole(RoleID());
    return role ? role->GuildID : -1;
}

std::int32_t SelectedTargetData::AlliesID()
{
    const RoleData* role = OtherRole(RoleID());
    return role ? role->AlliesID : -1;
}

// False covers no target and a target of another kind, as well as a role that is not the host.
bool SelectedTargetData::IsAlliesHost()
{
    const RoleData* role = OtherRole(RoleID());
    return role && role->IsAlliesHost;
}

std::int32_t SelectedTargetData::GuildRank()
{
    const RoleData* role = OtherRole(RoleID());
    return role ? role->GuildRank : -1;
}

std::int32_t SelectedTargetData::TeamLeaderRoleID()
{
    const RoleData* role = OtherRole(RoleID());
    return role ? role->TeamLeaderRoleID : -1;
}

// Tries the scene object first, so any GRole answers even if OtherRoles has no record of it. Deco
// bots are not expected to pass that cast and are found through their session record instead.
std::int32_t SelectedTargetData::FactionID()
{
    const auto target = Target();
    if (const auto* role = dynamic_cast<const GRole*>(target.get()))
    {
        return role->FactionID();
    }
    if (target)
    {
        const auto bot = SessionData::DecoBots().find(target->RoleID());
        if (bot != SessionData::DecoBots().end())
        {
            return bot->second.FactionID;
        }
    }
    return -1;
}

// Keeps three cases apart: -1 without a target, 100 for a target that has no HP of its own, such
// as an NPC, and otherwise the real share, so 450 of 600 gives 75.
std::int32_t SelectedTargetData::HPPercent()
{
    const auto target = Target();
    if (!target)
    {
        return -1;
    }
    const auto* sprite = dynamic_cast<const GSprite*>(target.get());
    if (sprite == nullptr || !HasHP(*sprite))
    {
        return 100;
    }
    return Percent(sprite->HP(), sprite->MaxHP());
}

// A target that is not a GRole gives 0 here, unlike the 100 of HPPercent(); RagePercent() does the
// same.
std::int32_t SelectedTargetData::MPPercent()
{
    const auto target = Target();
    if (!target)
    {
        return -1;
    }
    const auto* role = dynamic_cast<const GRole*>(target.get());
    return role ? Percent(role->MP(), role->MaxMP()) : 0;
}

std::int32_t SelectedTargetData::RagePercent()
{
    const auto target = Target();
    if (!target)
    {
        return -1;
    }
    const auto* role = dynamic_cast<const GRole*>(target.get());
    return role ? Percent(role->Rage(), role->MaxRage()) : 0;
}

// Returns the pet's own ID and not its scene ID. The pet must be in view, so -1 means either that
// none is out or that the scene does not have it.
std::int32_t LuaPetData::RoleID()
{
    return CurrentPetInView() == nullptr ? -1 : LeaderRecord().CurrentPetID;
}

std::string LuaPetData::Name()
{
    const auto* pet = CurrentPetInView();
    // A pet without a name gives the same empty string as having no pet in view.
    return pet ? pet->Name.value_or("") : std::string();
}

std::int32_t LuaPetData::Level()
{
    const auto* pet = CurrentPetInView();
    return pet ? pet->Level : -1;
}

std::string LuaPetData::Avarta()
{
    const auto* pet = CurrentPetInView();
    return pet ? RoundOrPlain(MonsterRenderer::GetMonsterAvarta(pet->ResID)) : std::string();
}

// Does not use CurrentPetInView, which returns null for two cases that differ here: 0 when no pet
// is out, -1 when one is out but not in view. HP() and MaxHP() make the same distinction.
std::int32_t LuaPetData::HPPercent()
{
    const std::int32_t petID = LeaderRecord().CurrentPetID;
    if (petID == -1)
    {
        return 0;
    }
    const auto* pet = PetInView(petID);
    return pet ? Percent(pet->HP, pet->MaxHP) : -1;
}

std::int32_t LuaPetData::HP()
{
    const std::int32_t petID = LeaderRecord().CurrentPetID;
    if (petID == -1)
    {
        return 0;
    }
    const auto* pet = PetInView(petID);
    return pet ? pet->HP : -1;
}

std::int32_t LuaPetData::MaxHP()
{
    const std::int32_t petID = LeaderRecord().CurrentPetID;
    if (petID == -1)
    {
        return 0;
    }
    const auto* pet = PetInView(petID);
    return pet ? pet->MaxHP : -1;
}

// Experience comes from the leader's own pet collection, not from the scene's record, so it can be
// read while the pet is out of view. No pet out gives 0; a pet missing from the collection gives
// -1. MaxExp() works the same way.
std::int32_t LuaPetData::Exp()
{
    const RoleData& role = LeaderRecord();
    if (role.CurrentPetID == -1)
    {
        return 0;
    }
    const auto* owned = OwnedPet(role, role.CurrentPetID);
    return owned ? static_cast<std::int32_t>(owned->Exp) : -1;
}

std::int32_t LuaPetData::MaxExp()
{
    const RoleData& role = LeaderRecord();
    if (role.CurrentPetID == -1)
    {
        return 0;
    }
    const auto* owned = OwnedPet(role, role.CurrentPetID);
    return owned ? static_cast<std::int32_t>(owned->MaxExp) : -1;
}

// Type and Style are turned into plain integers, so scripts handle them as numbers.
LuaSkillData::LuaSkillData(const Engine::Templates::SkillData& skill)
    : ID(skill.ID), Name(skill.Name), Icon(skill.Icon), Type(static_cast<std::int32_t>(skill.Type)),
      Style(static_cast<std::int32_t>(skill.Style)), FactionID(skill.FactionID), BookID(skill.BookID),
      RequireLevel(skill.RequireLevel), RequireWeapon(skill.RequireWeapon), IsDamageSkill(skill.IsDamageSkill),
      CastRange(skill.CastRange), AttackRadius(skill.AttackRadius), ProgressTime(skill.ProgressTime)
{
}

LuaWingData::LuaWingData(const Engine::Templates::CharWing& wing)
    : ID(wing.ID), Type(wing.Type), NextID(wing.NextID), Name(wing.Name), Level(wing.Level)
{
}

namespace
{
// Makes a getter function out of a member pointer, so that a field of the role record can be bound
// like a member of the view. Read<&R::Level> fetches Level from the record at each read, and
// returns it by value.
template <auto Field> auto Read(const LuaPlayerData& view)
{
    return view.Record().*Field;
}
// The counterpart of Read: the value goes into the role record behind the view, so whatever else
// reads that record sees the change. V is named at the registration because it is the type taken
// from the script.
template <auto Field, class V> void Write(LuaPlayerData& view, V value)
{
    view.Record().*Field = std::move(value);
}
// Fits a static function to a property, which is bound to an instance. The argument is ignored, so
// all instances of such a class give the same answers.
template <auto F, class T> auto Live(const T&)
{
    return F();
}

bool IsGM(const LuaPlayerData& view)
{
    // Only the value 1 counts; any other number reads as false.
    return view.Record().IsGM == 1;
}
std::int32_t HPPercentOf(const LuaPlayerData& view)
{
    return Percent(view.Record().CurrentHP, view.Record().MaxHP);
}
std::int32_t MPPercentOf(const LuaPlayerData& view)
{
    return Percent(view.Record().CurrentMP, view.Record().MaxMP);
}
std::int32_t RagePercentOf(const LuaPlayerData& view)
{
    return Percent(view.Record().CurrentRage, view.Record().MaxRage);
}
Math::Vector2Int PositionOf(const LuaPlayerData& view)
{
    return view.Position();
}
bool LeaderIsDeath(const LuaLeaderData&)
{
    return LuaLeaderData::IsDeath();
}
std::optional<Math::Vector2> PositionOfObject(const LuaMapObjectData& object)
{
    return object.Position;
}
// An empty optional is stored as it is and leaves the object without a position, which Distance()
// then treats as (0, 0).
void SetPositionOfObject(LuaMapObjectData& object, std::optional<Math::Vector2> position)
{
    object.Position = position;
}

// The scripts' T.New(): a record at its defaults.
template <class T> std::shared_ptr<T> New()
{
    return std::make_shared<T>();
}
} // namespace

// A property given one accessor has no setter and can only be read; a second accessor makes it
// settable. Base classes are registered ahead of the classes that inherit from them, and new
// classes should keep to that order.
void RegisterViewRecords(lua_State* L)
{
    using R = RoleData;
    using P = LuaPlayerData;
    // The quoted strings are the names scripts use and need not match the fields: CurrentHP
    // appears as "HP" and RoleName as "Name". Renaming one breaks the scripts that read it. No New
    // is bound, since a view needs a role record behind it.
    Binding::Class<P>(L, "LuaPlayerData")
        .Property<&Read<&R::RoleID>>("RoleID")
        .Property<&IsGM>("IsGM")
        .Property<&Read<&R::RoleName>>("Name")
        .Property<&Read<&R::GuildRank>>("GuildRank")
        .Property<&Read<&R::GuildID>>("GuildID")
        .Property<&Read<&R::AlliesID>>("AlliesID")
        .Property<&Read<&R::IsAlliesHost>>("IsAlliesHost")
        .Property<&Read<&R::Level>>("Level")
        .Property<&Read<&R::CurrentHP>>("HP")
        .Property<&Read<&R::CurrentMP>>("MP")
        .Property<&Read<&R::MaxMP>>("MaxMP")
        .Property<&Read<&R::MaxHP>>("MaxHP")
        .Property<&HPPercentOf>("HPPercent")
        .Property<&MPPercentOf>("MPPercent")
        .Property<&RagePercentOf>("RagePercent")
        .Property<&Read<&R::FactionID>>("FactionID")
        .Property<&Read<&R::AvartaID>>("AvartaID")
        .Property<&Read<&R::MapID>>("MapID")
        .Property<&PositionOf>("Position")
        .Property<&Read<&R::Direction>>("Direction")
        .Property<&Read<&R::IsRiding>>("IsRiding")
        .Property<&Read<&R::HairID>>("HairID")
        .Property<&Read<&R::HairColor>>("HairColor")
        .Property<&Read<&R::FaceID>>("FaceID")
        .Property<&Read<&R::TeamID>>("TeamID")
        .Property<&Read<&R::TeamLeaderRoleID>>("TeamLeaderRoleID")
        .Property<&Read<&R::Sex>>("Sex")
        .Property<&Read<&R::PKValue>>("PKValue")
        .Property<&Read<&R::IsTrader>>("IsTrader")
        .Property<&Read<&R::CurrentTitleID>>("CurrentTitleID");
    using Text = std::optional<std::string>;
    // Besides what it inherits, only PKMode, the quick bars and the two settings texts can be
    // assigned. Those writes land in the role record itself, while money, experience and points
    // stay read-only.
    Binding::Class<LuaLeaderData>(L, "LuaLeaderData")
        .Inherits<P>()
        .Property<&LeaderIsDeath>("IsDeath")
        .Property<&Read<&R::CurrentRage>>("Rage")
        .Property<&Read<&R::MaxRage>>("MaxRage")
        .Property<&Read<&R::CurrentStrike>>("StrikePoint")
        .Property<&Read<&R::PKMode>, &Write<&R::PKMode, std::int32_t>>("PKMode")
        .Property<&Read<&R::Money>>("Money")
        .Property<&Read<&R::BoundMoney>>("BoundMoney")
        .Property<&Read<&R::Token>>("Token")
        .Property<&Read<&R::BoundToken>>("BoundToken")
        .Property<&Read<&R::GuildMoney>>("GuildMoney")
        .Property<&Read<&R::BankMoney>>("BankMoney")
        .Property<&Read<&R::GatherPoint>>("GatherPoint")
        .Property<&Read<&R::MakePoint>>("MakePoint")
        .Property<&Read<&R::QuickItems>, &Write<&R::QuickItems, Text>>("QuickItems")
        .Property<&Read<&R::QuickSkills>, &Write<&R::QuickSkills, Text>>("QuickSkills")
        .Property<&Read<&R::ExtendedQuickSkills>, &Write<&R::ExtendedQuickSkills, Text>>("ExtendedQuickSkills")
        .Property<&Read<&R::SystemSettings>, &Write<&R::SystemSettings, Text>>("SystemSettings")
        .Property<&Read<&R::AutoSettings>, &Write<&R::AutoSettings, Text>>("AutoSettings")
        .Property<&Read<&R::ActiveFashion>>("ActiveFashion")
        .Property<&Read<&R::Exp>>("Exp")
        .Property<&Read<&R::MaxExp>>("MaxExp")
        .Property<&Read<&R::TotalCarriablePets>>("TotalCarriablePets")
        .Property<&Read<&R::AlliesIcon>>("AlliesIconID")
        .Property<&Read<&R::AlliesBorder>>("AlliesBorderID");

    using B = LuaBuffData;
    // Each member can be set, and New lets a script build a buff record without a server record.
    Binding::Class<B>(L, "LuaBuffData")
        .Property<&B::BuffID, &B::BuffID>("BuffID")
        .Property<&B::DurationTick, &B::DurationTick>("DurationTick")
        .Property<&B::Stack, &B::Stack>("Stack")
        .Property<&B::Level, &B::Level>("Level")
        .Static<&New<LuaBuffData>>("New");

    using O = LuaMapObjectData;
    Binding::Class<O>(L, "LuaMapObjectData")
        .Property<&O::RoleID, &O::RoleID>("RoleID")
        .Property<&O::Name, &O::Name>("Name")
        .Property<&O::Type, &O::Type>("Type")
        .Property<&PositionOfObject, &SetPositionOfObject>("Position")
        .Static<&New<LuaMapObjectData>>("New");
    using S = LuaMapSpriteData;
    // The first four members are stored and settable. IsDeath to TeamRank are computed from the
    // live sprite and have no setter; they follow RoleID, so assigning another RoleID makes them
    // describe another sprite.
    Binding::Class<S>(L, "LuaMapSpriteData")
        .Inherits<O>()
        .Property<&S::ResID, &S::ResID>("ResID")
        .Property<&S::FactionID, &S::FactionID>("FactionID")
        .Property<&S::Level, &S::Level>("Level")
        .Property<&S::CreateTime, &S::CreateTime>("CreateTime")
        .Property<&S::IsDeath>("IsDeath")
        .Property<&S::AvartaID>("AvartaID")
        .Property<&S::HP>("HP")
        .Property<&S::MaxHP>("MaxHP")
        .Property<&S::GuildName>("GuildName")
        .Property<&S::TeamRank>("TeamRank")
        .Method<&S::Distance>("Distance")
        .Static<&New<LuaMapSpriteData>>("New");

    using T = SelectedTargetData;
    // An instance serves only as a handle: a script can keep one and go on reading it as the
    // selection changes.
    Binding::Class<T>(L, "SelectedTargetData")
        .Property<&Live<&T::RoleID, T>>("RoleID")
        .Property<&Live<&T::Type, T>>("Type")
        .Property<&Live<&T::MonsterBelongState, T>>("MonsterBelongState")
        .Property<&Live<&T::Avarta, T>>("Avarta")
        .Property<&Live<&T::Name, T>>("Name")
        .Property<&Live<&T::Level, T>>("Level")
        .Property<&Live<&T::TeamID, T>>("TeamID")
        .Property<&Live<&T::GuildID, T>>("GuildID")
        .Property<&Live<&T::AlliesID, T>>("AlliesID")
        .Property<&Live<&T::IsAlliesHost, T>>("IsAlliesHost")
        .Property<&Live<&T::GuildRank, T>>("GuildRank")
        .Property<&Live<&T::TeamLeaderRoleID, T>>("TeamLeaderRoleID")
        .Property<&Live<&T::FactionID, T>>("FactionID")
        .Property<&Live<&T::HPPercent, T>>("HPPercent")
        .Property<&Live<&T::MPPercent, T>>("MPPercent")
        .Property<&Live<&T::RagePercent, T>>("RagePercent")
        .Static<&New<SelectedTargetData>>("New");

    using Pet = LuaPetData;
    // Also a mere handle, always about the pet that is out now. Each read goes through
    // LeaderRecord and so throws without a leader role.
    Binding::Class<Pet>(L, "LuaPetData")
        .Property<&Live<&Pet::RoleID, Pet>>("RoleID")
        .Property<&Live<&Pet::Name, Pet>>("Name")
        .Property<&Live<&Pet::Level, Pet>>("Level")
        .Property<&Live<&Pet::Avarta, Pet>>("Avarta")
        .Property<&Live<&Pet::HPPercent, Pet>>("HPPercent")
        .Property<&Live<&Pet::HP, Pet>>("HP")
        .Property<&Live<&Pet::MaxHP, Pet>>("MaxHP")
        .Property<&Live<&Pet::Exp, Pet>>("Exp")
        .Property<&Live<&Pet::MaxExp, Pet>>("MaxExp")
        .Static<&New<LuaPetData>>("New");

    using D = DeviceInfo;
    Binding::Class<D>(L, "DeviceInfo")
        .Property<&D::Version, &D::Version>("Version")
        .Property<&D::FPS, &D::FPS>("FPS")
        .Property<&D::Ping, &D::Ping>("Ping")
        .Static<&New<DeviceInfo>>("New");
    Binding::Class<LuaDBSkillData>(L, "LuaDBSkillData")
        .Property<&LuaDBSkillData::SkillID, &LuaDBSkillData::SkillID>("SkillID")
        .Static<&New<LuaDBSkillData>>("New");
    using K = LuaSkillData;
    // No New is bound here: the record is built from a skill template. The members can still be
    // assigned.
    Binding::Class<K>(L, "LuaSkillData")
        .Property<&K::ID, &K::ID>("ID")
        .Property<&K::Name, &K::Name>("Name")
        .Property<&K::Icon, &K::Icon>("Icon")
        .Property<&K::Type, &K::Type>("Type")
        .Property<&K::Style, &K::Style>("Style")
        .Property<&K::FactionID, &K::FactionID>("FactionID")
        .Property<&K::BookID, &K::BookID>("BookID")
        .Property<&K::RequireLevel, &K::RequireLevel>("RequireLevel")
        .Property<&K::RequireWeapon, &K::RequireWeapon>("RequireWeapon")
        .Property<&K::IsDamageSkill, &K::IsDamageSkill>("IsDamageSkill")
        .Property<&K::CastRange, &K::CastRange>("CastRange")
        .Property<&K::AttackRadius, &K::AttackRadius>("AttackRadius")
        .Property<&K::ProgressTime, &K::ProgressTime>("ProgressTime");
    using W = LuaWingData;
    // The members have no setters, so a wing made with New keeps its defaults as far as scripts
    // are concerned.
    Binding::Class<W>(L, "LuaWingData")
        .Property<&W::ID>("ID")
        .Property<&W::Type>("Type")
        .Property<&W::NextID>("NextID")
        .Property<&W::Name>("Name")
        .Property<&W::Level>("Level")
        .Static<&New<LuaWingData>>("New");
}

void InstallViewRecords()
{
    // Passes the function itself, because RegisterViewRecords needs the Lua state it is to fill as
    // its argument.
    LuaSystemManager::AddTypes(&RegisterViewRecords);
}

} // namespace Brannock::LuaSystem::Records
