/*
 * Drives one player character on the map, joining its session record, the base sprite and the 3D
 * view: setters write the record and, for several values, pass them on to the other two. Actions
 * take two paths. The leader's are mostly queued as records that QueueActionTick starts and
 * finishes; another role's play at once, usually with a busy-until time and a timer that returns
 * it to running or idling. Both paths share CurrentAction. AfterCreate must run before the leader
 * has an idle record to fall back on, and RefreshEquip replaces the whole object.
 */
#include "world/roles/GRole.h"

#include "data/progression/FactionManager.h"
#include "data/records/DBItemData.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "data/titles/ReputeManager.h"
#include "data/titles/TitleTemplates.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "render/FXRenderer.h"
#include "render/NativeHelper.h"
#include "render/ObjectRenderer.h"
#include "stage/render/ParticleSystem.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/combat/CombatManager.h"
#include "world/effects/Fx.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"
#include "world/zone/PlayZone.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Engine::Utilities::BKDebug;
using Engine::Utilities::DateTimeUtils;
using Network::Data::RoleData;

namespace
{
// Actions are compared as plain integers because CurrentAction and the queued records also hold
// the action ids of skills, which are not members of the enum.
constexpr std::int32_t StandAction = static_cast<std::int32_t>(RoleAction::Stand);
constexpr std::int32_t RunAction = static_cast<std::int32_t>(RoleAction::Run);
constexpr std::int32_t SitAction = static_cast<std::int32_t>(RoleAction::Sit);
constexpr std::int32_t LeapAction = static_cast<std::int32_t>(RoleAction::Leap);
constexpr std::int32_t JumpAction = static_cast<std::int32_t>(RoleAction::Jump);
constexpr std::int32_t WoundAction = static_cast<std::int32_t>(RoleAction::Wound);
constexpr std::int32_t DieAction = static_cast<std::int32_t>(RoleAction::Die);
// The faction whose basic skills every role has.
constexpr std::int32_t SharedFactionID = 9;
// Where a mount can sit in an item list: at its own site, or on the body site in position 8.
// RefreshEquip clears both.
constexpr std::int32_t MountSite = 2;
constexpr std::int32_t BodySite = 0;
constexpr std::int32_t MountPosition = 8;
constexpr std::int32_t ManSex = 1;
// In seconds; OnObjectDeath waits this long before the leader falls back to idling.
constexpr double ObjectDeathIdleDelay = 0.5;

// The fallback is for a missing text alone; a stored text that is empty is returned as it is.
std::string TextOr(const std::optional<std::string>& text, const char* otherwise)
{
    return text.has_value() ? *text : std::string(otherwise);
}

// An id without a title, such as the -1 of a role that wears none, gives an empty name.
std::string TitleName(std::int32_t titleID)
{
    const auto* title = Engine::Managers::ReputeManager::GetTitleData(titleID);
    return title == nullptr ? std::string() : title->Name;
}

// Keeps a throwing callback from breaking the tick that runs it: the exception is logged and the
// caller goes on.
template <class F> void Logged(const F& work)
{
    try
    {
        work();
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
    }
}

// Elapsed milliseconds of a record, compared as a float.
double Elapsed(std::int64_t startTicks)
{
    return static_cast<double>(DateTimeUtils::NowTicks() - startTicks);
}
} // namespace

// Tells whether another action may interrupt this one, which can be well before it is over.
// Standing and running can be left at any moment. Otherwise the busy time counts from the start:
// with BusySec 0.7 the record is free from 700 ms on, and with 0 or less at once.
bool GRole::ActionData::IsFree() const
{
    if (ActionID == StandAction || ActionID == RunAction)
    {
        return true;
    }
    return static_cast<double>(BusySec) * 1000.0 <= Elapsed(StartTicks);
}

// Tells whether the queue may move on. A stand is over at once, so whatever is queued replaces it
// on the next tick. A duration of -1 has no end of its own and lasts until ClearAllActions drops
// the record.
bool GRole::ActionData::IsOver() const
{
    if (ActionID == StandAction)
    {
        return true;
    }
    if (DurationSec == -1.0f)
    {
        return false;
    }
    return static_cast<double>(DurationSec) * 1000.0 <= Elapsed(StartTicks);
}

// The base is built first and reads the view's object, so the view is moved into its member only
// after that. The view must not be null.
GRole::GRole(std::int32_t roleID, std::shared_ptr<IRoleView> view)
    : GSprite(roleID, view->Object()), m_RoleObject3D(std::move(view))
{
}

// A step of its own after construction, because shared_from_this does not work inside a
// constructor. It pushes the record's current values to a view that knows none of them yet.
void GRole::AfterCreate()
{
    m_RoleObject3D->SetReferenceObject(std::static_pointer_cast<GRole>(shared_from_this()));
    IRoleView& view = *m_RoleObject3D;
    view.UpdateHP(HP(), MaxHP());
    view.SetName(Name());
    view.SetTemporaryTitle(TempTitle());
    view.SetGuildTitle(GuildTitle());
    view.SetTeamRank(TeamRank());
    view.SetPKValue(PKValue());
    view.SetStallName(StallName());
    view.SetAnimatedTitle(AnimatedTitleID());
    view.SetAlliesIconBorder(AlliesIcon(), AlliesBorder());
    view.SetSponsorTitle(SponsorTitle());
    view.SetTitle(TitleName(CurrentTitleID()));
    view.SetNameColor(Logic::CombatManager::GetNameColor(this));
    view.SetHPBarColor(Logic::CombatManager::GetHPBarColor(this));
    // The idle fallback belongs to the leader; the other roles do not use the queue.
    if (IsLeader())
    {
        InitQueueAction();
    }
}

// Finds the record on each call instead of keeping a pointer, so a role whose record was removed
// reads as having none. Without a leader record the answer is null for the other roles too. The
// pointer may go into the map of other roles, so it must not be used after that entry is erased.
RoleData* GRole::Record() const
{
    const auto& leader = SessionData::RoleData();
    if (leader == nullptr)
    {
        return nullptr;
    }
    if (RoleID() == leader->RoleID)
    {
        return leader.get();
    }
    auto& others = SessionData::OtherRoles();
    const auto found = others.find(RoleID());
    return found == others.end() ? nullptr : &found->second;
}

// Compares ids with the session's leader, so the answer is false while no leader record is loaded.
bool GRole::IsLeader() const
{
    const auto& leader = SessionData::RoleData();
    return leader != nullptr && leader->RoleID == RoleID();
}

bool GRole::HasOtherRoleRecord() const
{
    return SessionData::OtherRoles().contains(RoleID());
}

// Plain record fields: the getter's default without a record, the setter writes the record only.
#define CLIENT_ROLE_FIELD(Property, Type, Field, Default)                                                              \
    Type GRole::Property() const                                                                                       \
    {                                                                                                                  \
        const RoleData* record = Record();                                                                             \
        return record == nullptr ? Type(Default) : Type(record->Field);                                                \
    }                                                                                                                  \
    void GRole::Set##Property(Type value)                                                                              \
    {                                                                                                                  \
        if (RoleData* record = Record())                                                                               \
        {                                                                                                              \
            record->Field = value;                                                                                     \
        }                                                                                                              \
    }

// Without a record the ids read as -1, the flags as false, and MP and rage as 0. These setters
// inform neither the sprite nor the view, so a field whose change has to show needs a setter
// written out like those below.
CLIENT_ROLE_FIELD(GuildRank, std::int32_t, GuildRank, -1)
CLIENT_ROLE_FIELD(GuildID, std::int32_t, GuildID, -1)
CLIENT_ROLE_FIELD(AlliesID, std::int32_t, AlliesID, -1)
CLIENT_ROLE_FIELD(AlliesIcon, std::int32_t, AlliesIcon, -1)
CLIENT_ROLE_FIELD(AlliesBorder, std::int32_t, AlliesBorder, -1)
CLIENT_ROLE_FIELD(IsAlliesHost, bool, IsAlliesHost, false)
CLIENT_ROLE_FIELD(AvartaID, std::int32_t, AvartaID, -1)
CLIENT_ROLE_FIELD(FaceID, std::int32_t, FaceID, -1)
CLIENT_ROLE_FIELD(HairID, std::int32_t, HairID, -1)
CLIENT_ROLE_FIELD(TeamID, std::int32_t, TeamID, -1)
CLIENT_ROLE_FIELD(FactionID, std::int32_t, FactionID, -1)
CLIENT_ROLE_FIELD(IsTrader, bool, IsTrader, false)
CLIENT_ROLE_FIELD(MP, std::int32_t, CurrentMP, 0)
CLIENT_ROLE_FIELD(Rage, std::int32_t, CurrentRage, 0)
#undef CLIENT_ROLE_FIELD

std::string GRole::Name() const
{
    const RoleData* record = Record();
    return record == nullptr ? std::string() : TextOr(record->RoleName, "");
}

// Three places hold the name: the record, the base sprite and the plate of the view. The last two
// are updated even when there is no record.
void GRole::SetName(const std::string& name)
{
    if (RoleData* record = Record())
    {
        record->RoleName = name;
    }
    GSprite::SetName(name);
    m_RoleObject3D->SetName(name);
}

std::string GRole::TempTitle() const
{
    const RoleData* record = Record();
    return record == nullptr ? std::string() : TextOr(record->TemporaryTitle, "");
}

void GRole::SetTempTitle(const std::string& title)
{
    if (RoleData* record = Record())
    {
        record->TemporaryTitle = title;
    }
    GSprite::SetTitle(title);
    m_RoleObject3D->SetTemporaryTitle(title);
}

std::string GRole::GuildTitle() const
{
    const RoleData* record = Record();
    return record == nullptr ? std::string() : TextOr(record->GuildTitle, "");
}

void GRole::SetGuildTitle(const std::string& title)
{
    if (RoleData* record = Record())
    {
        record->GuildTitle = title;
    }
}

std::int32_t GRole::Sex() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->Sex;
}

// Black stands in both for a missing record and for a record without a colour, so callers get a
// colour text in either case.
std::string GRole::HairColor() const
{
    const RoleData* record = Record();
    return record == nullptr ? std::string("#000000") : TextOr(record->HairColor, "#000000");
}

void GRole::SetHairColor(const std::string& color)
{
    if (RoleData* record = Record())
    {
        record->HairColor = color;
    }
}

std::int32_t GRole::NewbieClothID() const
{
    const RoleData* record = Record();
    return record == nullptr ? -1 : record->NewbieClothID;
}

std::int32_t GRole::NewbieCuffID() const
{
    const RoleData* record = Record();
    return record == nullptr ? -1 : record->NewbieCuffID;
}

std::int32_t GRole::NewbieShoesID() const
{
    const RoleData* record = Record();
    return record == nullptr ? -1 : record->NewbieShoesID;
}

// The position is read from the sprite, which keeps fractions; the record holds whole numbers.
Stage::Vector2 GRole::Position() const
{
    return GSprite::Position();
}

// Without a leader record the call is dropped entirely, and the sprite does not move either.
void GRole::SetPosition(Stage::Vector2 position)
{
    if (SessionData::RoleData() == nullptr)
    {
        return;
    }
    GSprite::SetPosition(position);
    if (RoleData* record = Record())
    {
        // The cast cuts the fraction off: a sprite at x = 120.9 is recorded at 120.
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

std::int32_t GRole::Direction() const
{
    return GSprite::Direction();
}

// Sprite and record are kept equal here; RefreshEquip later reads the direction back to turn the
// reloaded role the same way.
void GRole::SetDirection(std::int32_t direction)
{
    GSprite::SetDirection(direction);
    if (RoleData* record = Record())
    {
        record->Direction = direction;
    }
}

std::int32_t GRole::MoveSpeed() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->MoveSpeed;
}

// The sprite is told as well as the record, and it gets the new speed even when there is no
// record.
void GRole::SetMoveSpeed(std::int32_t speed)
{
    if (RoleData* record = Record())
    {
        record->MoveSpeed = speed;
    }
    GSprite::SetMoveSpeed(speed);
}

std::int32_t GRole::Level() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->Level;
}

void GRole::SetLevel(std::int32_t level)
{
    if (RoleData* record = Record())
    {
        record->Level = level;
    }
}

// The record stores the mode as an integer; the cast does not check its range. Without a record
// the role counts as peaceful.
PKMode GRole::PKMode() const
{
    const RoleData* record = Record();
    return record == nullptr ? PKMode::Peace : static_cast<Objects::PKMode>(record->PKMode);
}

void GRole::SetPKMode(Objects::PKMode mode)
{
    if (RoleData* record = Record())
    {
        record->PKMode = static_cast<std::int32_t>(mode);
    }
}

std::int32_t GRole::PKValue() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->PKValue;
}

void GRole::SetPKValue(std::int32_t value)
{
    if (RoleData* record = Record())
    {
        record->PKValue = value;
    }
    m_RoleObject3D->SetPKValue(value);
}

// A team id of -1 means no team, and this is tested first, so a leader id left in the record does
// not give a rank. In a team, the role whose own id equals the team leader's id is the leader and
// everyone else a member.
TeamRank GRole::TeamRank() const
{
    const RoleData* record = Record();
    if (record == nullptr || record->TeamID == -1)
    {
        return TeamRank::None;
    }
    return record->TeamLeaderRoleID == record->RoleID ? TeamRank::Leader : TeamRank::Member;
}

std::int32_t GRole::ServerID() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->ServerID;
}

std::string GRole::StallName() const
{
    const RoleData* record = Record();
    return record == nullptr ? std::string() : TextOr(record->StallName, "");
}

void GRole::SetStallName(const std::string& name)
{
    if (RoleData* record = Record())
    {
        record->StallName = name;
    }
    m_RoleObject3D->SetStallName(name);
}

std::int32_t GRole::CurrentTitleID() const
{
    const RoleData* record = Record();
    return record == nullptr ? -1 : record->CurrentTitleID;
}

// The record keeps the id while the view gets the title's name, so the text is looked up here on
// each change.
void GRole::SetCurrentTitleID(std::int32_t titleID)
{
    if (RoleData* record = Record())
    {
        record->CurrentTitleID = titleID;
    }
    m_RoleObject3D->SetTitle(TitleName(titleID));
}

std::int32_t GRole::AnimatedTitleID() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->AnimatedTitleID;
}

void GRole::SetAnimatedTitleID(std::int32_t titleID)
{
    if (RoleData* record = Record())
    {
        record->AnimatedTitleID = titleID;
    }
    m_RoleObject3D->SetAnimatedTitle(titleID);
}

std::string GRole::SponsorTitle() const
{
    const RoleData* record = Record();
    return record == nullptr ? std::string() : TextOr(record->SponsorTitle, "");
}

void GRole::SetSponsorTitle(const std::string& title)
{
    if (RoleData* record = Record())
    {
        record->SponsorTitle = title;
    }
    m_RoleObject3D->SetSponsorTitle(title);
}

std::int32_t GRole::HP() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->CurrentHP;
}

// The record and the sprite are written, but the health bar is not; DoDeath therefore calls
// UpdateHP on the view itself.
void GRole::SetHP(std::int32_t hp)
{
    if (RoleData* record = Record())
    {
        record->CurrentHP = hp;
    }
    GSprite::SetHP(hp);
}

std::int32_t GRole::MaxHP() const
{
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->MaxHP;
}

void GRole::SetMaxHP(std::int32_t maxHP)
{
    if (RoleData* record = Record())
    {
        record->MaxHP = maxHP;
    }
    GSprite::SetMaxHP(maxHP);
}

// Another role's MP and rage are read against a maximum of 100.
std::int32_t GRole::MaxMP() const
{
    const RoleData* record = Record();
    if (record == nullptr)
    {
        return 0;
    }
    // The true maximum is used for the leader alone. Another role with a stored MP of 40 is thus
    // shown as 40 of 100.
    return IsLeader() ? record->MaxMP : 100;
}

void GRole::SetMaxMP(std::int32_t value)
{
    // The maximum of another role is fixed at 100 by the getter, so a value for one is ignored
    // here.
    if (IsLeader())
    {
        SessionData::RoleData()->MaxMP = value;
    }
}

std::int32_t GRole::MaxRage() const
{
    const RoleData* record = Record();
    if (record == nullptr)
    {
        return 0;
    }
    return IsLeader() ? record->MaxRage : 100;
}

void GRole::SetMaxRage(std::int32_t value)
{
    if (IsLeader())
    {
        SessionData::RoleData()->MaxRage = value;
    }
}

// Strike points are kept for the leader; other roles read 0 and their setter does nothing.
std::int32_t GRole::StrikePoint() const
{
    return IsLeader() ? SessionData::RoleData()->CurrentStrike : 0;
}

void GRole::SetStrikePoint(std::int32_t value)
{
    if (IsLeader())
    {
        SessionData::RoleData()->CurrentStrike = value;
    }
}

// The leader is at peace with itself whatever its record says, which is why the setter below skips
// the leader.
std::int32_t GRole::CombatRelationship() const
{
    if (IsLeader())
    {
        return static_cast<std::int32_t>(CombatRelationship::Peace);
    }
    const RoleData* record = Record();
    return record == nullptr ? 0 : record->CombatRelationship;
}

void GRole::SetCombatRelationship(std::int32_t value)
{
    if (!IsLeader())
    {
        if (RoleData* record = Record())
        {
            record->CombatRelationship = value;
        }
    }
}

bool GRole::Invisible() const
{
    const RoleData* record = Record();
    return record != nullptr && record->IsInvisibility;
}

// The view changes together with the record; without a record nothing happens, so that the two do
// not disagree.
void GRole::SetInvisible(bool invisible)
{
    if (RoleData* record = Record())
    {
        record->IsInvisibility = invisible;
        m_RoleObject3D->SetInvisible(invisible);
    }
}

// A role without a record counts as dead. The action methods test this before they start anything,
// so a role whose record was removed takes no new action.
bool GRole::IsDeath() const
{
    return Record() == nullptr || HP() <= 0;
}

void GRole::DisplayChat(const std::string& message)
{
    m_RoleObject3D->DisplayChat(message);
}

// The base is torn down first, while the record can still be read through Record().
void GRole::OnDestroy()
{
    try
    {
        GSprite::OnDestroy();
        // RefreshEquip clears this flag before it destroys the role, since the replacement needs
        // the same record. The leader is not kept in this map.
        if (RemoveFromSessionData)
        {
            SessionData::OtherRoles().erase(RoleID());
        }
    }
    catch (const std::exception&)
    {
        // A failing view teardown never stops a removal.
    }
}

// Notices when another role has stopped: its position is compared with that of the previous tick.
// The leader is left out because its actions are run by the queue.
void GRole::OnTick()
{
    try
    {
        if (IsLeader())
        {
            return;
        }
        const Stage::Vector2 position = Position();
        const float dx = position.x - m_LastPos.x;
        const float dy = position.y - m_LastPos.y;
        // The limit is on the squared distance, so a run ends when the role moved less than
        // 0.00001 units along the map since the last tick. Comparing squares saves the root.
        if (CurrentAction == RunAction && dx * dx + dy * dy < 1e-10f)
        {
            DoIdle(false);
        }
        m_LastPos = position;
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
    }
}

// Actions.

bool GRole::InOtherRoleBusyTime() const
{
    return DateTimeUtils::NowTicks() < m_OtherRoleLastBusyUntils;
}

// An id of -1 means that no timer is set. A new action calls this first; otherwise the timer of
// the action before it would cut the new one short.
void GRole::StopAutoIdle()
{
    if (m_OtherRoleAutoIdleRoutineID != -1)
    {
        StopRoutine(m_OtherRoleAutoIdleRoutineID);
        m_OtherRoleAutoIdleRoutineID = -1;
    }
}

// Gives another role a time until which running and idling are refused. At tick 10000, 1.5 seconds
// set the limit to 11500. A new call replaces the limit, even by an earlier one.
void GRole::BusyFor(float seconds)
{
    const std::int64_t now = DateTimeUtils::NowTicks();
    // An infinite or undefined length cannot be turned into an integer, and a negative one has no
    // meaning here; in each case the role is free at once.
    if (std::isinf(seconds) || std::isnan(seconds) || seconds < 0)
    {
        m_OtherRoleLastBusyUntils = now;
        return;
    }
    m_OtherRoleLastBusyUntils = now + static_cast<std::int64_t>(static_cast<double>(seconds) * 1000.0);
}

// Stores one timer id, overwriting what was there. The caller has to run StopAutoIdle before this,
// or the older timer could no longer be stopped.
void GRole::ArmAutoIdle(float seconds)
{
    // The timer holds a weak pointer, so it neither keeps a removed role alive nor touches one.
    std::weak_ptr<IObject> weak = weak_from_this();
    m_OtherRoleAutoIdleRoutineID = ExecuteDelay(seconds,
                                                [weak]
                                                {
                                                    if (auto self = std::dynamic_pointer_cast<GRole>(weak.lock()))
                                                    {
                                                        // The id is cleared first because the call below may
                                                        // reach StopAutoIdle, which would otherwise try to
                                                        // stop the very routine that is running.
                                                        self->m_OtherRoleAutoIdleRoutineID = -1;
                                                        self->ContinueByMovement();
                                                    }
                                                });
}

// Chooses what follows a finished action. The role may have started or stopped moving during it,
// so the sprite is asked now instead of restoring the earlier action.
void GRole::ContinueByMovement()
{
    if (IsMoving())
    {
        DoRun();
    }
    else
    {
        DoIdle(false);
    }
}

// With force, a leap or jump is broken off and the idle is shown again even if the role already
// stands. Force does not pass over death, nor over the busy time of another role.
void GRole::DoIdle(bool force)
{
    // This test comes before the clearing, so a refused idle leaves effects and sounds untouched.
    if (!force && IsBusy() && (CurrentAction == LeapAction || CurrentAction == JumpAction))
    {
        return;
    }
    ClearAllPrecastFxs();
    if (IsDeath())
    {
        return;
    }
    if (!force && CurrentAction == StandAction)
    {
        return;
    }
    if (IsLeader())
    {
        // The leader's idle is shown directly and not queued. With the queue empty, the next tick
        // takes the default record, which finds CurrentAction already at stand and does not
        // restart the view.
        ClearAllActions();
        ClearAllAwaitingSkills();
    }
    else
    {
        // While an earlier action still holds the role, the idle is dropped, not postponed. The
        // timer armed with that action, if there is one, brings the role back later.
        if (InOtherRoleBusyTime())
        {
            return;
        }
        StopAutoIdle();
    }
    CurrentAction = StandAction;
    m_RoleObject3D->DoIdle();
}

// The shared entry test of running and leaping. It has a side effect: unless the role is in the
// air, precast effects and sounds are cleared, even if the answer is then false because the role
// is dead.
bool GRole::StartsUnlessLeapingOrDead()
{
    if (IsBusy() && (CurrentAction == LeapAction || CurrentAction == JumpAction))
    {
        // A leap or jump in the air is not cut short.
        return false;
    }
    ClearAllPrecastFxs();
    return !IsDeath();
}

// For the leader this replaces everything queued, including waiting skills, so moving breaks off a
// chain of skills.
void GRole::DoRun()
{
    if (!StartsUnlessLeapingOrDead())
    {
        return;
    }
    if (IsLeader())
    {
        ClearAllActions();
        ClearAllAwaitingSkills();
        QueueAction({.ActionID = RunAction,
                     .BusySec = 0,
                     .DoWork = [this]
                     {
                         // Each call queues a fresh record, so a leader who is already running
                         // would restart the clip without this test.
                         if (CurrentAction != RunAction)
                         {
                             CurrentAction = RunAction;
                             m_RoleObject3D->DoRun();
                         }
                     }});
        return;
    }
    // Another role's run is skipped while it is already running or still busy. OnTick turns the
    // run into an idle once the position stops changing.
    if (CurrentAction == RunAction || InOtherRoleBusyTime())
    {
        return;
    }
    StopAutoIdle();
    CurrentAction = RunAction;
    m_RoleObject3D->DoRun();
}

// There is no test for a leap here, so sitting down can replace one.
void GRole::DoSit()
{
    ClearAllPrecastFxs();
    if (IsDeath())
    {
        return;
    }
    if (IsLeader())
    {
        ClearAllActions();
        ClearAllAwaitingSkills();
        // The record is queued before its work is set, since the work needs the record's address.
        // That address stays valid because the queue holds shared pointers. The lambda takes a
        // plain pointer; a shared one inside the record would keep the record alive for good.
        ActionData* sit = QueueAction({.ActionID = SitAction});
        sit->DoWork = [this, sit]
        {
            if (CurrentAction != SitAction)
            {
                CurrentAction = SitAction;
                // The length is known only once the view starts the clip, so both times are filled
                // in here and not when the record is queued.
                sit->BusySec = sit->DurationSec = m_RoleObject3D->DoSit();
            }
        };
        return;
    }
    if (CurrentAction == SitAction)
    {
        return;
    }
    CurrentAction = SitAction;
    StopAutoIdle();
    // No idle timer is armed, so the role stays seated after the busy time until another action
    // replaces the sitting.
    BusyFor(m_RoleObject3D->DoSit());
}

// A hit interrupts standing and sitting and nothing else; runs, jumps and skills go on. A rider
// shows no wound. The base is still told when the action is left as it is, but not for a dead or
// riding role.
void GRole::DoWound()
{
    if (IsDeath())
    {
        return;
    }
    if (const RoleData* record = Record(); record != nullptr && record->IsRiding)
    {
        return;
    }
    GSprite::DoWound();
    if (CurrentAction != StandAction && CurrentAction != SitAction)
    {
        return;
    }
    if (IsLeader())
    {
        // Unlike the other actions, a wound clears neither the queue nor the waiting skills: it
        // lines up behind what is already there.
        ActionData* wound = QueueAction({.ActionID = WoundAction});
        wound->DoWork = [this, wound]
        {
            if (CurrentAction != WoundAction)
            {
                CurrentAction = WoundAction;
                wound->DurationSec = m_RoleObject3D->DoWound();
                // The wound is free at once, so it does not block the next action, while its
                // duration still keeps the queue from moving on until the clip ends.
                wound->BusySec = 0;
            }
        };
        // A wound replaced standing or sitting, but the leader may be moving by the time it ends.
        wound->OnCompleted = [this] { ContinueByMovement(); };
        return;
    }
    if (CurrentAction == WoundAction)
    {
        return;
    }
    CurrentAction = WoundAction;
    StopAutoIdle();
    // The view returns the length of the clip, which then sets both the busy time and the moment
    // of return.
    const float length = m_RoleObject3D->DoWound();
    BusyFor(length);
    ArmAutoIdle(length);
}

// Effects end first, then the health is set to 0, which makes IsDeath true, so the other actions
// are refused from here on. This method has no such test itself, so it also works when the health
// was already 0.
void GRole::DoDeath()
{
    ClearAllPrecastFxs();
    GSprite::DoDeath();
    SetHP(0);
    // SetHP does not reach the bar, so it is brought to zero here.
    m_RoleObject3D->UpdateHP(HP(), MaxHP());
    if (IsLeader())
    {
        ClearAllActions();
        ClearAllAwaitingSkills();
        QueueAction({.ActionID = DieAction,
                     .DoWork = [this]
                     {
                         if (CurrentAction != DieAction)
                         {
                             CurrentAction = DieAction;
                             m_RoleObject3D->DoDeath();
                         }
                     }});
        return;
    }
    if (CurrentAction != DieAction)
    {
        // Without this, a timer left from the last action would still fire on the dead role.
        StopAutoIdle();
        CurrentAction = DieAction;
        m_RoleObject3D->DoDeath();
    }
}

// A jump can replace a leap, since the leap test of DoRun is not made here. A second jump during a
// jump is refused; because another role's leap is recorded as a jump, it also refuses a jump
// there.
void GRole::DoJump(std::int32_t actionID)
{
    ClearAllPrecastFxs();
    if (IsDeath() || CurrentAction == JumpAction)
    {
        return;
    }
    if (IsLeader())
    {
        ClearAllActions();
        ClearAllAwaitingSkills();
        ActionData* jump = QueueAction({.ActionID = JumpAction});
        jump->DoWork = [this, jump, actionID]
        {
            CurrentAction = JumpAction;
            // Busy time and duration are equal, so the jump is not free until it is over.
            jump->BusySec = jump->DurationSec = m_RoleObject3D->DoJump(actionID);
        };
        jump->OnCompleted = [this] { ContinueByMovement(); };
        return;
    }
    CurrentAction = JumpAction;
    StopAutoIdle();
    const float length = m_RoleObject3D->DoJump(actionID);
    BusyFor(length);
    ArmAutoIdle(length);
}

// The caller gives the length, so it is known before the view starts; the leader's record can
// carry it from the outset, unlike that of a jump.
void GRole::DoLeap(float duration)
{
    if (!StartsUnlessLeapingOrDead())
    {
        return;
    }
    if (IsLeader())
    {
        ClearAllActions();
        ClearAllAwaitingSkills();
        QueueAction({.ActionID = LeapAction,
                     .BusySec = duration,
                     .DurationSec = duration,
                     .DoWork =
                         [this, duration]
                     {
                         if (CurrentAction != LeapAction)
                         {
                             CurrentAction = LeapAction;
                             m_RoleObject3D->DoLeap(duration);
                         }
                     },
                     .OnCompleted = [this] { ContinueByMovement(); }});
        return;
    }
    // The entry test refuses a jump that is still busy. This one also covers the moment when the
    // busy time has run out but the idle timer has not fired yet.
    if (CurrentAction == JumpAction)
    {
        return;
    }
    StopAutoIdle();
    // Another role's leap shows as a jump.
    CurrentAction = JumpAction;
    m_RoleObject3D->DoLeap(duration);
    BusyFor(duration);
    ArmAutoIdle(duration);
}

// True for skills of the role's own faction and for those that all roles share. Such skills are
// remembered for automatic repetition instead of waiting in line.
bool GRole::IsBasicFactionSkill(std::int32_t skillID) const
{
    using Engine::Managers::FactionManager;
    return FactionManager::IsFactionSkill(FactionID(), skillID) ||
           FactionManager::IsFactionSkill(SharedFactionID, skillID);
}

// The leader's skill is queued and, when it ends, leads to the next waiting one; another role's
// skill plays at once. A skill that is unknown or has no action stops after the base was told.
void GRole::DoSkill(std::int32_t skillID, std::int32_t targetID)
{
    ClearAllPrecastFxs();
    if (IsDeath())
    {
        return;
    }
    GSprite::DoSkill(skillID, targetID);
    const auto* skill = Engine::Managers::SkillManager::GetSkillData(skillID);
    if (skill == nullptr || skill->ActionID == -1)
    {
        return;
    }
    const std::int32_t actionID = skill->ActionID;
    const bool allowDeathTarget = Logic::CombatManager::AllowDeathTarget(skill);
    const std::int32_t animationMs = skill->AnimationDuration;
    // The time all missiles take together, in seconds: 3 missiles at 400 ms each give 1.2.
    const float fixedSeconds = static_cast<float>(skill->MissileCount * skill->AnimationDuration) / 1000.0f;
    if (IsLeader())
    {
        if (IsBasicFactionSkill(skillID))
        {
            // Remembered even if the skill does not start now, so that ContinueAwaitingSkills can
            // repeat it later.
            SessionData::RoleData()->LastF1SkillID = skillID;
            // Skills that wait go before a basic skill, so the basic one does not clear the queue
            // or replace what is running.
            if (!m_AwaitingSkills.empty())
            {
                return;
            }
        }
        // The queue is emptied but the waiting skills are kept, since the end of this skill
        // continues with them.
        ClearAllActions();
        ActionData* record = QueueAction({.ActionID = actionID, .Tag = skill->ID});
        record->DoWork = [this, record, actionID, targetID, allowDeathTarget, animationMs, fixedSeconds]
        {
            // Set when the skill starts, not when it is queued; the repeat and OnObjectDeath both
            // go by this target.
            m_LastTargetID = targetID;
            CurrentAction = actionID;
            const float length = m_RoleObject3D->DoAction(actionID, targetID, allowDeathTarget, fixedSeconds, false);
            // The skill is free a tenth of a second before its nominal time, so the next can
            // follow without a gap: 800 ms give 0.7 seconds. The duration is the length the view
            // reports and can differ from it.
            record->BusySec = static_cast<float>(animationMs) / 1000.0f - 0.1f;
            record->DurationSec = length;
        };
        const bool damage = skill->IsDamageSkill;
        // The flag is copied out of the template, since this runs when the skill has ended.
        record->OnCompleted = [this, damage, targetID]
        {
            // The base is asked by name: the role's own IsBusy would also count the action record.
            if (GSprite::IsBusy())
            {
                // A drag runs; its end does not continue the skills.
                return;
            }
            // The target is looked up again by id, because it may have died or left while the
            // skill ran. The chain goes on only after a damage skill on a living target; otherwise
            // the waiting skills are dropped.
            const auto target = Logic::ObjectManager::FindSprite(targetID);
            if (damage && target != nullptr && !target->IsDeath())
            {
                ContinueAwaitingSkills();
            }
            else
            {
                ClearAllAwaitingSkills();
            }
        };
        return;
    }
    StopAutoIdle();
    CurrentAction = actionID;
    const float length = m_RoleObject3D->DoAction(actionID, targetID, allowDeathTarget, fixedSeconds, false);
    // The same tenth of a second is taken off as for the leader: at tick 10000 an 800 ms skill
    // keeps the role busy until 10700. The idle timer below uses the view's length instead.
    m_OtherRoleLastBusyUntils = DateTimeUtils::NowTicks() + animationMs - 100;
    ArmAutoIdle(length);
}

// Shows the gathering phase before a skill. It needs a precast action; without one nothing is
// played, though earlier effects have been cleared.
void GRole::DoPrecastSkill(std::int32_t skillID, std::int32_t targetID)
{
    ClearAllPrecastFxs();
    if (IsDeath())
    {
        return;
    }
    const auto* skill = Engine::Managers::SkillManager::GetSkillData(skillID);
    if (skill == nullptr || skill->PrecastActionID == -1)
    {
        return;
    }
    LastUseSkillTicks = DateTimeUtils::NowTicks();
    const std::int32_t precastID = skill->PrecastActionID;
    const bool allowDeathTarget = Logic::CombatManager::AllowDeathTarget(skill);
    if (IsLeader())
    {
        ClearAllActions();
        // The leader's busy time is the full animation time, without the tenth of a second that
        // DoSkill takes off.
        QueueAction({.ActionID = skill->ActionID,
                     .BusySec = static_cast<float>(skill->AnimationDuration) / 1000.0f,
                     .DoWork = [this, skillID, precastID, targetID, allowDeathTarget]
                     {
                         // The record starts on a later tick. By then the leader may have died or
                         // the progress may have ended, and the looping action must not begin.
                         if (IsDeath() || !Logic::PlayZone::HasProgress())
                         {
                             return;
                         }
                         CurrentAction = precastID;
                         m_RoleObject3D->DoAction(precastID, targetID, allowDeathTarget, -1.0f, true);
                         AttachPrecastFxs(skillID);
                     }});
        return;
    }
    StopAutoIdle();
    CurrentAction = precastID;
    m_RoleObject3D->DoAction(precastID, targetID, allowDeathTarget, -1.0f, true);
    m_OtherRoleLastBusyUntils = DateTimeUtils::NowTicks() + skill->AnimationDuration;
    ArmAutoIdle(static_cast<float>(skill->AnimationDuration) / 1000.0f);
    // Effects come last, after the call at the top cleared the previous ones; attached earlier
    // than that, they would be removed at once.
    AttachPrecastFxs(skillID);
}

// An empty name and a sound that is not in the cache are both passed over in silence; the action
// plays without it.
void GRole::PlayActionSound(const std::string& soundName, bool loop)
{
    if (soundName.empty())
    {
        return;
    }
    if (auto* player = Engine::Managers::SoundManager::LoadFromCache(soundName))
    {
        player->SetLoop(loop);
        player->Play();
        // Registered so that ClearAllPrecastFxs can stop it when the next action begins, which is
        // what ends a looping sound.
        AddCustomActionSound(Stage::Ref<Components::AudioPlayerBase>(player));
    }
}

// Loops for as long as it is not replaced, and the leader's version does not start once the
// progress has ended.
void GRole::DoCustomProgressAction(std::int32_t actionID, std::int32_t targetID, const std::string& soundName)
{
    PlayCustomAction(actionID, targetID, soundName, true, true);
}

void GRole::DoCustomAction(std::int32_t actionID, std::int32_t targetID, const std::string& soundName, bool loop)
{
    PlayCustomAction(actionID, targetID, soundName, loop, false);
}

// Common to both custom actions. For another role no busy time and no idle timer are set, so the
// action stays until the next one replaces it, and that can happen at once.
void GRole::PlayCustomAction(std::int32_t actionID, std::int32_t targetID, const std::string& soundName, bool loop,
                             bool whileProgress)
{
    ClearAllPrecastFxs();
    if (IsDeath())
    {
        return;
    }
    // The values are captured by copy, the sound name included, because the leader's record runs
    // after this call has returned.
    const auto play = [this, actionID, targetID, soundName, loop]
    {
        CurrentAction = actionID;
        m_RoleObject3D->DoAction(actionID, targetID, false, -1.0f, loop);
        PlayActionSound(soundName, loop);
    };
    if (IsLeader())
    {
        ClearAllActions();
        QueueAction({.ActionID = actionID,
                     .DoWork = [this, play, whileProgress]
                     {
                         // Tested again at the start for the same reason as in DoPrecastSkill; the
                         // progress matters only for the progress action.
                         if (IsDeath() || (whileProgress && !Logic::PlayZone::HasProgress()))
                         {
                             return;
                         }
                         play();
                     }});
        return;
    }
    StopAutoIdle();
    play();
}

void GRole::DoDragToPosition(float posX, float posY, std::int32_t animationTime)
{
    // The leap is ended on the view before the base starts its drag, so that the two do not move
    // the role at the same time.
    m_RoleObject3D->StopLeap();
    GSprite::DoDragToPosition(posX, posY, animationTime);
}

// Called at the start of nearly every action. Despite the narrow list of effects it also ends
// custom action sounds, so a looping sound of an earlier action stops here.
void GRole::ClearAllPrecastFxs()
{
    for (const Stage::Ref<Components::Fx>& fx : m_PrecastFxs)
    {
        // An effect may already have been destroyed with its parent; its Ref is then empty and is
        // skipped.
        if (Components::Fx* effect = fx.Get())
        {
            Stage::Destroy(effect->GetSceneObject());
        }
    }
    // The precast sounds are kept with the custom action sounds and go with them.
    RemoveAllCustomActionSounds();
    m_PrecastFxs.clear();
}

// Loads each effect of the skill on its own, so they can arrive at different times. An unknown
// effect is logged and passed over, and the remaining ones are still loaded.
void GRole::AttachPrecastFxs(std::int32_t skillID)
{
    using Engine::Managers::SkillManager;
    const auto* skill = SkillManager::GetSkillData(skillID);
    Renderers::FXRenderer* factory = Renderers::FXRenderer::Instance();
    if (skill == nullptr)
    {
        return;
    }
    for (const auto& entry : skill->PrecastFx)
    {
        const auto* fxTemplate = SkillManager::GetSkillFx(entry.FxName);
        if (fxTemplate == nullptr)
        {
            BKDebug::LogError("Fx not found {0}", entry.FxName);
            continue;
        }
        if (factory == nullptr)
        {
            continue;
        }
        // Name, delay and a weak role are copied into the callback, since the effect may be ready
        // after this call or after the role itself has gone.
        const std::weak_ptr<IObject> weak = weak_from_this();
        const std::string name = entry.FxName;
        const std::int32_t delay = entry.DelayTicks;
        factory->LoadSkillFx(
            name,
            [weak, name, delay](Stage::SceneObject* effect)
            {
                const auto self = std::dynamic_pointer_cast<GRole>(weak.lock());
                Stage::SceneObject* view = self == nullptr ? nullptr : self->m_RoleObject3D->Object().Get();
                if (view == nullptr)
                {
                    // The role went while its effect was made.
                    if (effect != nullptr)
                    {
                        Stage::Destroy(*effect);
                    }
                    return;
                }
                // The template is looked up again by name instead of keeping the earlier pointer
                // in the callback.
                const auto* fxRecord = Engine::Managers::SkillManager::GetSkillFx(name);
                if (effect == nullptr || fxRecord == nullptr)
                {
                    BKDebug::LogError("SkillFx {0} not found.", name);
                    return;
                }
                effect->GetTransform().SetParent(&view->GetTransform(), false);
                // Template positions are multiplied by the world scale to give the local offset
                // under the role's object.
                effect->GetTransform().SetLocalPosition(fxRecord->Position * Renderers::ObjectRenderer::WorldScale());
                if (effect->GetTransform().ChildCount() > 0)
                {
                    Stage::Transform& first = effect->GetTransform().GetChild(0);
                    // Turned in world space, so the role's own direction does not change the axis
                    // of the turn.
                    first.Rotate(Stage::Vector3(1.0f, 0.0f, 0.0f), -180.0f, Stage::Space::World);
                    Renderers::NativeHelper::ResizeFx(first.GetSceneObject(), static_cast<float>(fxRecord->ScaleP),
                                                      Stage::ParticleSystemScalingMode::Local);
                    first.GetSceneObject().SetActive(false);
                }
                auto& fx = effect->AddComponent<Components::Fx>();
                // The settings have to be complete before Play is called below.
                fx.Loop = true;
                fx.DelayTicks = delay;
                // The two sexes have skeletons with their own bone names; a template without a
                // bone gives an empty name.
                const auto& bone = self->Sex() == ManSex ? fxRecord->ManBone : fxRecord->WomanBone;
                fx.BoneName = bone.value_or("");
                fx.Play();
                if (!fxRecord->Sound.empty())
                {
                    if (auto* player = Engine::Managers::SoundManager::LoadFromCache(fxRecord->Sound))
                    {
                        player->SetLoop(true);
                        // The delay is in milliseconds and the player takes seconds, so 250
                        // becomes 0.25 and the sound starts along with the effect.
                        player->SetDelay(static_cast<float>(delay) / 1000.0f);
                        player->Play();
                        self->AddCustomActionSound(Stage::Ref<Components::AudioPlayerBase>(player));
                    }
                }
                // Kept so that ClearAllPrecastFxs can destroy the effect, which loops and would
                // not end by itself.
                self->m_PrecastFxs.emplace_back(&fx);
            });
    }
}

// Appearance refreshes.

namespace
{
// Drops the first item of the record that the test picks.
template <class F> void RemoveFirstItem(RoleData& record, const F& picks)
{
    if (!record.Items.has_value())
    {
        return;
    }
    // Empty entries are skipped. The method returns right after the erase, because the iterator is
    // no longer valid then; further matches stay in the list.
    for (auto it = record.Items->begin(); it != record.Items->end(); ++it)
    {
        if (it->second != nullptr && picks(*it->second))
        {
            record.Items->erase(it);
            return;
        }
    }
}

void MoveToLeaderLayer(Stage::Transform& transform)
{
    using Engine::Logic::Global;
    Stage::SceneObject& object = transform.GetSceneObject();
    const int layer = object.Layer();
    // Equipment effects, interface parts and shadows keep their layers, which other drawing relies
    // on. A negative leader layer means that there is none, and nothing is changed.
    if (Global::LeaderLayer() >= 0 && layer != Global::EquipFxLayer() && layer != Global::UILayer() &&
        layer != Global::ShadowLayer())
    {
        object.SetLayer(Global::LeaderLayer());
    }
    // The children are visited even when their parent kept its layer, so a normal part below an
    // effect is still moved.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        MoveToLeaderLayer(transform.GetChild(i));
    }
}
} // namespace

// Rebuilds the role from its record instead of changing parts: the old object is destroyed, the
// loader makes a new one under the same id, and direction and movement are carried over. It needs
// the leader's record, this role's record and a current scene, and does nothing without them.
void GRole::RefreshEquip()
{
    RoleData* record = Record();
    const auto scene = GScene::Current();
    if (SessionData::RoleData() == nullptr || record == nullptr || scene == nullptr)
    {
        return;
    }
    // The reload destroys this role; keep it alive for the rest of the call.
    const auto self = shared_from_this();
    const bool leader = IsLeader();
    // The leader's mount comes from the scene and is passed to its loader; for other roles the
    // record decides, so it is put in order below.
    const std::int32_t mount = leader ? GScene::LeaderMount() : -1;
    if (!leader && !record->IsRiding)
    {
        // A dismounted role loses its mount wherever the record keeps it: at the mount site, or on the body
        // in the mount position (where the short records of other roles put it), so the reload neither
        // shows the mount nor keeps its plate offset.
        RemoveFirstItem(*record, [](const Network::Data::DBItemData& item) { return item.Site == MountSite; });
        RemoveFirstItem(*record, [](const Network::Data::DBItemData& item)
                        { return item.Site == BodySite && item.Position == MountPosition; });
    }
    // Read before Destroy, as the role is taken down there and the new object starts without these
    // values.
    const std::int32_t direction = Direction();
    const std::int32_t action = CurrentAction;
    const std::int32_t id = RoleID();
    const RoleData copy = *record;
    // Has to come before Destroy: OnDestroy would otherwise erase the record that the reloaded
    // role reads.
    RemoveFromSessionData = false;
    Destroy();
    const WorldSeams& seams = WorldSeams::Get();
    if (leader && seams.Leader != nullptr)
    {
        seams.Leader->LoadLeader(*scene, mount);
    }
    else if (!leader && seams.Roles != nullptr)
    {
        seams.Roles->LoadOtherRole(*scene, copy);
    }
    const auto reloaded = Logic::ObjectManager::FindSprite<GRole>(id);
    // The loader may not have produced a role by now, or the lookup may still give the old one;
    // there is then nothing to carry over to.
    if (reloaded == nullptr || reloaded == self)
    {
        return;
    }
    reloaded->SetDirection(direction);
    // Only a run is carried over. Any other action, a skill or a sitting for example, ends as an
    // idle on the new object.
    if (action == RunAction)
    {
        reloaded->DoRun();
    }
    else
    {
        reloaded->DoIdle(false);
    }
}

// The result tells whether the session is ready, not whether something was loaded: it is true even
// if the loader or the view's object is missing. The loader receives the record as a pointer that
// may be null.
template <class Load> bool GRole::RefreshPart(const Load& load)
{
    if (SessionData::RoleData() == nullptr)
    {
        return false;
    }
    Stage::SceneObject* object = m_RoleObject3D->Object().Get();
    if (const auto& roles = WorldSeams::Get().Roles; roles != nullptr && object != nullptr)
    {
        load(*roles, *object, Record());
    }
    return true;
}

// After the weapon is changed, layer, clip and visibility are applied again, since the new parts
// come without them.
void GRole::RefreshWeapon()
{
    const bool refreshed = RefreshPart([](IRoleLoader& roles, Stage::SceneObject& object, const RoleData* record)
                                       { roles.LoadRoleWeapon(object, record); });
    if (!refreshed)
    {
        return;
    }
    // The object is fetched again after the load and its whole tree is moved, which covers the
    // weapon parts just attached.
    if (Stage::SceneObject* object = m_RoleObject3D->Object().Get(); object != nullptr && IsLeader())
    {
        MoveToLeaderLayer(object->GetTransform());
    }
    // The view is called directly, because DoRun and DoIdle return early when the action is
    // unchanged and the clip would not be started again.
    if (CurrentAction == RunAction)
    {
        m_RoleObject3D->DoRun();
    }
    else
    {
        m_RoleObject3D->DoIdle();
    }
    // Applied last, so that an invisible role does not show its new weapon.
    m_RoleObject3D->SetInvisible(Invisible());
}

// As with the wings, the new part needs just the visibility again; the running clip goes on.
void GRole::RefreshSoul()
{
    if (RefreshPart([](IRoleLoader& roles, Stage::SceneObject& object, const RoleData* record)
                    { roles.LoadRoleSoul(object, record); }))
    {
        m_RoleObject3D->SetInvisible(Invisible());
    }
}

void GRole::RefreshWings()
{
    if (RefreshPart([](IRoleLoader& roles, Stage::SceneObject& object, const RoleData* record)
                    { roles.LoadRoleWings(object, record); }))
    {
        m_RoleObject3D->SetInvisible(Invisible());
    }
}

// The action queue.

bool GRole::IsBusy() const
{
    if (HasOtherRoleRecord() && InOtherRoleBusyTime())
    {
        return true;
    }
    if (m_CurrentAction == nullptr)
    {
        return false;
    }
    if (!m_CurrentAction->IsFree())
    {
        return true;
    }
    // The action itself may be interrupted by now, but the sprite can still be held by something
    // else, such as a drag.
    return GSprite::IsBusy();
}

bool GRole::LastActionOver() const
{
    if (HasOtherRoleRecord() && InOtherRoleBusyTime())
    {
        return true;
    }
    return m_CurrentAction != nullptr && m_CurrentAction->IsOver();
}

// The returned pointer lets the caller complete the record. It is valid while the queue or the
// running action holds the record, so ClearAllActions ends it.
GRole::ActionData* GRole::QueueAction(ActionData action)
{
    m_QueueActions.push_back(std::make_shared<ActionData>(std::move(action)));
    return m_QueueActions.back().get();
}

// Drops the records without calling OnCompleted, so a replaced action does not set off its
// follow-up.
void GRole::ClearAllActions()
{
    m_QueueActions.clear();
    m_CurrentAction = nullptr;
}

// Builds the record that runs whenever the queue is empty. It is shared and used again each time,
// with a new start time.
void GRole::InitQueueAction()
{
    auto idle = std::make_shared<ActionData>();
    idle->ActionID = StandAction;
    idle->BusySec = 0;
    idle->DurationSec = 0;
    idle->DoWork = [this]
    {
        // The record comes up on tick after tick while the leader stands; without this test the
        // clip would restart each time.
        if (CurrentAction != StandAction)
        {
            CurrentAction = StandAction;
            m_RoleObject3D->DoIdle();
        }
    };
    m_DefaultAction = std::move(idle);
}

// Advances the leader's queue by at most one record per call: wait for the current one to end, run
// its completion, then start the next. A completion that queues something gets it started within
// this same call.
void GRole::QueueActionTick()
{
    if (m_CurrentAction != nullptr)
    {
        if (!m_CurrentAction->IsOver())
        {
            return;
        }
        // The completion may clear or fill the queue; the record stays alive while it runs.
        const std::shared_ptr<ActionData> finished = m_CurrentAction;
        if (finished->OnCompleted)
        {
            Logged(finished->OnCompleted);
        }
    }
    std::shared_ptr<ActionData> next;
    if (m_QueueActions.empty())
    {
        // A finished sitting must not turn into a stand, so with an empty queue the leader stays
        // seated until something is queued.
        if (CurrentAction == SitAction || m_DefaultAction == nullptr)
        {
            return;
        }
        next = m_DefaultAction;
    }
    else
    {
        next = m_QueueActions.front();
        m_QueueActions.pop_front();
    }
    // The start time is set before the work runs, since the work fills in busy time and duration
    // and both are counted from here.
    next->StartTicks = DateTimeUtils::NowTicks();
    if (next->DoWork)
    {
        try
        {
            next->DoWork();
        }
        catch (const std::exception& exception)
        {
            BKDebug::LogException(exception);
            // The failed record still becomes the current one, so its times are honoured;
            // CurrentAction keeps whatever the work had set.
            m_CurrentAction = next;
            return;
        }
    }
    if (next->ActionID != -1)
    {
        // An id of -1 leaves CurrentAction as it was.
        CurrentAction = next->ActionID;
    }
    m_CurrentAction = next;
}

// Remembers a skill for when the current one has ended. Basic skills do not wait in line; they
// replace the one that is repeated automatically.
void GRole::QueueUseSkill(std::int32_t skillID)
{
    if (IsDeath())
    {
        return;
    }
    if (IsBasicFactionSkill(skillID))
    {
        if (const auto& leader = SessionData::RoleData())
        {
            leader->LastF1SkillID = skillID;
        }
        return;
    }
    // A skill waits once: asking for 5, 7 and 5 again gives the order 5, 7.
    if (std::find(m_AwaitingSkills.begin(), m_AwaitingSkills.end(), skillID) == m_AwaitingSkills.end())
    {
        m_AwaitingSkills.push_back(skillID);
    }
}

// Takes the oldest waiting skill first. With none waiting and automatic repetition switched on,
// the last basic skill is used again on the same target.
void GRole::ContinueAwaitingSkills()
{
    std::int32_t skillID = -1;
    if (!m_AwaitingSkills.empty())
    {
        skillID = m_AwaitingSkills.front();
        m_AwaitingSkills.pop_front();
    }
    else if (const Logic::PlayZone* zone = Logic::PlayZone::Instance(); zone != nullptr && zone->EnableAutoF1)
    {
        const auto& leader = SessionData::RoleData();
        skillID = leader == nullptr ? -1 : leader->LastF1SkillID;
    }
    else
    {
        return;
    }
    // Skill ids are positive; a record without a last basic skill holds -1 or 0.
    if (skillID > 0)
    {
        Logic::CombatManager::UseSkill(skillID, m_LastTargetID, {0, 0});
        // The combat manager may have chosen another target, so its answer is taken over for the
        // next skill in the chain.
        m_LastTargetID = Logic::CombatManager::LastTargetID();
    }
}

// Reacts to the death of the current target alone. The target is cleared at once, and the idle
// follows after half a second, in case the leader goes on to something else.
void GRole::OnObjectDeath(std::int32_t targetID)
{
    if (targetID != m_LastTargetID)
    {
        return;
    }
    m_LastTargetID = -1;
    std::weak_ptr<IObject> weak = weak_from_this();
    ExecuteDelay(ObjectDeathIdleDelay,
                 [weak]
                 {
                     try
                     {
                         auto self = std::dynamic_pointer_cast<GRole>(weak.lock());
                         // A target other than -1 means that a new fight began during the delay. A
                         // chase, movement, death or running progress also rules the idle out,
                         // since it would break them off.
                         if (self != nullptr && self->m_LastTargetID == -1 &&
                             Logic::LeaderMovingManager::CurrentChaseTargetID() == -1 && !self->IsMoving() &&
                             !self->IsDeath() &&
                             (Logic::PlayZone::Instance() == nullptr || !Logic::PlayZone::HasProgress()))
                         {
                             self->DoIdle(false);
                         }
                     }
                     catch (const std::exception&)
                     {
                         // The delayed idle is a courtesy; a failure changes nothing.
                     }
                 });
}

} // namespace Brannock::Game::Objects
