#include "world/roles/GRole.h"

#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "data/titles/ReputeManager.h"
#include "data/titles/TitleTemplates.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "world/movement/StoryBoardManager.h"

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
constexpr std::int32_t StandAction = static_cast<std::int32_t>(RoleAction::Stand);
constexpr std::int32_t RunAction = static_cast<std::int32_t>(RoleAction::Run);
constexpr std::int32_t SitAction = static_cast<std::int32_t>(RoleAction::Sit);
constexpr std::int32_t LeapAction = static_cast<std::int32_t>(RoleAction::Leap);
constexpr std::int32_t JumpAction = static_cast<std::int32_t>(RoleAction::Jump);
constexpr std::int32_t WoundAction = static_cast<std::int32_t>(RoleAction::Wound);
constexpr std::int32_t DieAction = static_cast<std::int32_t>(RoleAction::Die);
constexpr double ObjectDeathIdleDelay = 0.5;

std::string TextOr(const std::optional<std::string>& text, const char* otherwise)
{
    return text.has_value() ? *text : std::string(otherwise);
}

std::string TitleName(std::int32_t titleID)
{
    const auto* title = Engine::Managers::ReputeManager::GetTitleData(titleID);
    return title == nullptr ? std::string() : title->Name;
}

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

bool GRole::ActionData::IsFree() const
{
    if (ActionID == StandAction || ActionID == RunAction)
    {
        return true;
    }
    return static_cast<double>(BusySec) * 1000.0 <= Elapsed(StartTicks);
}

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

GRole::GRole(std::int32_t roleID, std::shared_ptr<IRoleView> view)
    : GSprite(roleID, view->Object()), m_RoleObject3D(std::move(view))
{
}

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
    if (IsLeader())
    {
        InitQueueAction();
    }
}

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

Stage::Vector2 GRole::Position() const
{
    return GSprite::Position();
}

void GRole::SetPosition(Stage::Vector2 position)
{
    if (SessionData::RoleData() == nullptr)
    {
        return;
    }
    GSprite::SetPosition(position);
    if (RoleData* record = Record())
    {
        record->PosX = static_cast<std::int32_t>(position.x);
        record->PosY = static_cast<std::int32_t>(position.y);
    }
}

std::int32_t GRole::Direction() const
{
    return GSprite::Direction();
}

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
    return IsLeader() ? record->MaxMP : 100;
}

void GRole::SetMaxMP(std::int32_t value)
{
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

void GRole::SetInvisible(bool invisible)
{
    if (RoleData* record = Record())
    {
        record->IsInvisibility = invisible;
        m_RoleObject3D->SetInvisible(invisible);
    }
}

bool GRole::IsDeath() const
{
    return Record() == nullptr || HP() <= 0;
}

void GRole::DisplayChat(const std::string& message)
{
    m_RoleObject3D->DisplayChat(message);
}

void GRole::OnDestroy()
{
    try
    {
        GSprite::OnDestroy();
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

void GRole::StopAutoIdle()
{
    if (m_OtherRoleAutoIdleRoutineID != -1)
    {
        StopRoutine(m_OtherRoleAutoIdleRoutineID);
        m_OtherRoleAutoIdleRoutineID = -1;
    }
}

void GRole::BusyFor(float seconds)
{
    const std::int64_t now = DateTimeUtils::NowTicks();
    if (std::isinf(seconds) || std::isnan(seconds) || seconds < 0)
    {
        m_OtherRoleLastBusyUntils = now;
        return;
    }
    m_OtherRoleLastBusyUntils = now + static_cast<std::int64_t>(static_cast<double>(seconds) * 1000.0);
}

void GRole::ArmAutoIdle(float seconds)
{
    std::weak_ptr<IObject> weak = weak_from_this();
    m_OtherRoleAutoIdleRoutineID = ExecuteDelay(seconds,
                                                [weak]
                                                {
                                                    if (auto self = std::dynamic_pointer_cast<GRole>(weak.lock()))
                                                    {
                                                        self->m_OtherRoleAutoIdleRoutineID = -1;
                                                        self->ContinueByMovement();
                                                    }
                                                });
}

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

void GRole::DoIdle(bool force)
{
    if (!force && IsBusy() && (CurrentAction == LeapAction || CurrentAction == JumpAction))
    {
        return;
    }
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
        ClearAllActions();
        ClearAllAwaitingSkills();
    }
    else
    {
        if (InOtherRoleBusyTime())
        {
            return;
        }
        StopAutoIdle();
    }
    CurrentAction = StandAction;
    m_RoleObject3D->DoIdle();
}

void GRole::DoRun()
{
    if (IsBusy() && (CurrentAction == LeapAction || CurrentAction == JumpAction))
    {
        return;
    }
    if (IsDeath())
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
                         if (CurrentAction != RunAction)
                         {
                             CurrentAction = RunAction;
                             m_RoleObject3D->DoRun();
                         }
                     }});
        return;
    }
    if (CurrentAction == RunAction || InOtherRoleBusyTime())
    {
        return;
    }
    StopAutoIdle();
    CurrentAction = RunAction;
    m_RoleObject3D->DoRun();
}

void GRole::DoSit()
{
    if (IsDeath())
    {
        return;
    }
    if (IsLeader())
    {
        ClearAllActions();
        ClearAllAwaitingSkills();
        ActionData* sit = QueueAction({.ActionID = SitAction});
        sit->DoWork = [this, sit]
        {
            if (CurrentAction != SitAction)
            {
                CurrentAction = SitAction;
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
    BusyFor(m_RoleObject3D->DoSit());
}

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
        ActionData* wound = QueueAction({.ActionID = WoundAction});
        wound->DoWork = [this, wound]
        {
            if (CurrentAction != WoundAction)
            {
                CurrentAction = WoundAction;
                wound->DurationSec = m_RoleObject3D->DoWound();
                wound->BusySec = 0;
            }
        };
        wound->OnCompleted = [this] { ContinueByMovement(); };
        return;
    }
    if (CurrentAction == WoundAction)
    {
        return;
    }
    CurrentAction = WoundAction;
    StopAutoIdle();
    const float length = m_RoleObject3D->DoWound();
    BusyFor(length);
    ArmAutoIdle(length);
}

void GRole::DoDeath()
{
    GSprite::DoDeath();
    SetHP(0);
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
        StopAutoIdle();
        CurrentAction = DieAction;
        m_RoleObject3D->DoDeath();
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

GRole::ActionData* GRole::QueueAction(ActionData action)
{
    m_QueueActions.push_back(std::make_shared<ActionData>(std::move(action)));
    return m_QueueActions.back().get();
}

void GRole::ClearAllActions()
{
    m_QueueActions.clear();
    m_CurrentAction = nullptr;
}

void GRole::InitQueueAction()
{
    auto idle = std::make_shared<ActionData>();
    idle->ActionID = StandAction;
    idle->BusySec = 0;
    idle->DurationSec = 0;
    idle->DoWork = [this]
    {
        if (CurrentAction != StandAction)
        {
            CurrentAction = StandAction;
            m_RoleObject3D->DoIdle();
        }
    };
    m_DefaultAction = std::move(idle);
}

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
            m_CurrentAction = next;
            return;
        }
    }
    if (next->ActionID != -1)
    {
        CurrentAction = next->ActionID;
    }
    m_CurrentAction = next;
}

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
                         if (self != nullptr && self->m_LastTargetID == -1 && !self->IsMoving() && !self->IsDeath())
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
