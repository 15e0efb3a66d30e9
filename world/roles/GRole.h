#pragma once

#include "stage/core/Ref.h"
#include "world/objects/GSprite.h"
#include "world/roles/IRoleView.h"
#include "world/roles/RoleEnums.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::Game::Components
{
class Fx;
}

namespace Brannock::Game::Objects
{

// The world object of a player role: the leader (the player's own role) or another player in view.
// Its state lives in the role's record in the session store (the leader's RoleData, another role's
// entry in OtherRoles), found again on every access; the view shows what changes.
//
// The leader never plays an action at once: each action is a timed record in its queue, which the
// play zone ticks every frame. Another role plays at once and keeps a busy-until time.
class GRole : public GSprite
{
public:
    // One timed action of the leader.
    struct ActionData
    {
        std::int32_t ActionID = -1;
        // Seconds from the start while the leader counts as busy; -1: never busy.
        float BusySec = -1;
        // Seconds from the start after which the record is over; -1: never over.
        float DurationSec = -1;
        std::int64_t StartTicks = 0;
        std::function<void()> DoWork = nullptr;
        std::function<void()> OnCompleted = nullptr;
        std::int32_t Tag = 0;

        [[nodiscard]] bool IsFree() const;
        [[nodiscard]] bool IsOver() const;
    };

    // Made with GSprite::Create<GRole>(roleID, view).
    [[nodiscard]] const std::shared_ptr<IRoleView>& RoleObject3D() const { return m_RoleObject3D; }
    [[nodiscard]] bool IsLeader() const;

    // Record-backed properties.
    [[nodiscard]] std::string Name() const override;
    void SetName(const std::string& name) override;
    [[nodiscard]] std::string TempTitle() const;
    void SetTempTitle(const std::string& title);
    [[nodiscard]] std::string GuildTitle() const;
    void SetGuildTitle(const std::string& title);
    [[nodiscard]] std::int32_t GuildRank() const;
    void SetGuildRank(std::int32_t value);
    [[nodiscard]] std::int32_t GuildID() const;
    void SetGuildID(std::int32_t value);
    [[nodiscard]] std::int32_t AlliesID() const;
    void SetAlliesID(std::int32_t value);
    [[nodiscard]] std::int32_t AlliesIcon() const;
    void SetAlliesIcon(std::int32_t value);
    [[nodiscard]] std::int32_t AlliesBorder() const;
    void SetAlliesBorder(std::int32_t value);
    [[nodiscard]] bool IsAlliesHost() const;
    void SetIsAlliesHost(bool value);
    [[nodiscard]] std::int32_t Sex() const;
    [[nodiscard]] std::int32_t AvartaID() const;
    void SetAvartaID(std::int32_t value);
    [[nodiscard]] std::int32_t FaceID() const;
    void SetFaceID(std::int32_t value);
    [[nodiscard]] std::int32_t HairID() const;
    void SetHairID(std::int32_t value);
    [[nodiscard]] std::string HairColor() const;
    void SetHairColor(const std::string& color);
    [[nodiscard]] std::int32_t NewbieClothID() const;
    [[nodiscard]] std::int32_t NewbieCuffID() const;
    [[nodiscard]] std::int32_t NewbieShoesID() const;
    [[nodiscard]] Stage::Vector2 Position() const override;
    void SetPosition(Stage::Vector2 position) override;
    [[nodiscard]] std::int32_t Direction() const override;
    void SetDirection(std::int32_t direction) override;
    [[nodiscard]] std::int32_t MoveSpeed() const override;
    void SetMoveSpeed(std::int32_t speed) override;
    [[nodiscard]] std::int32_t Level() const override;
    void SetLevel(std::int32_t level) override;
    [[nodiscard]] Objects::PKMode PKMode() const;
    void SetPKMode(Objects::PKMode mode);
    [[nodiscard]] std::int32_t PKValue() const;
    void SetPKValue(std::int32_t value);
    [[nodiscard]] std::int32_t TeamID() const;
    void SetTeamID(std::int32_t value);
    [[nodiscard]] Objects::TeamRank TeamRank() const;
    [[nodiscard]] std::int32_t FactionID() const;
    void SetFactionID(std::int32_t value);
    [[nodiscard]] std::int32_t ServerID() const;
    [[nodiscard]] std::string StallName() const;
    void SetStallName(const std::string& name);
    [[nodiscard]] bool IsTrader() const;
    void SetIsTrader(bool value);
    [[nodiscard]] std::int32_t CurrentTitleID() const;
    void SetCurrentTitleID(std::int32_t titleID);
    [[nodiscard]] std::int32_t AnimatedTitleID() const;
    void SetAnimatedTitleID(std::int32_t titleID);
    [[nodiscard]] std::string SponsorTitle() const;
    void SetSponsorTitle(const std::string& title);
    [[nodiscard]] std::int32_t HP() const override;
    void SetHP(std::int32_t hp) override;
    [[nodiscard]] std::int32_t MaxHP() const override;
    void SetMaxHP(std::int32_t maxHP) override;
    [[nodiscard]] std::int32_t MP() const;
    void SetMP(std::int32_t value);
    [[nodiscard]] std::int32_t Rage() const;
    void SetRage(std::int32_t value);
    [[nodiscard]] std::int32_t MaxMP() const;
    void SetMaxMP(std::int32_t value);
    [[nodiscard]] std::int32_t MaxRage() const;
    void SetMaxRage(std::int32_t value);
    [[nodiscard]] std::int32_t StrikePoint() const;
    void SetStrikePoint(std::int32_t value);
    [[nodiscard]] std::int32_t CombatRelationship() const;
    void SetCombatRelationship(std::int32_t value);
    [[nodiscard]] bool Invisible() const;
    void SetInvisible(bool invisible);
    // Dead when the record's current HP is <= 0; a role without a record counts as dead.
    [[nodiscard]] bool IsDeath() const override;
    void DisplayChat(const std::string& message) override;
    void OnDestroy() override;
    // Another role left showing its run without moving since the last tick stands.
    void OnTick() override;

    // Actions.
    void DoIdle(bool force) override;
    void DoRun() override;
    void DoSit();
    void DoWound() override;
    void DoDeath() override;
    // `actionID` 9 or 10: the animation shown; the current action is 9 for both.
    void DoJump(std::int32_t actionID);
    void DoLeap(float duration);
    void DoSkill(std::int32_t skillID, std::int32_t targetID) override;
    void DoPrecastSkill(std::int32_t skillID, std::int32_t targetID);
    // A server-given looping action shown only while a progress bar shows.
    void DoCustomProgressAction(std::int32_t actionID, std::int32_t targetID, const std::string& soundName);
    void DoCustomAction(std::int32_t actionID, std::int32_t targetID, const std::string& soundName, bool loop);
    void DoDragToPosition(float posX, float posY, std::int32_t animationTime) override;
    // Removes the precast effects and silences the sounds of custom actions.
    void ClearAllPrecastFxs();
    [[nodiscard]] std::size_t PrecastFxCount() const { return m_PrecastFxs.size(); }

    // Appearance refreshes after the server reports a change of looks, equipment, mount, weapon, soul or
    // wings. RefreshEquip replaces the role with a newly loaded one under the same id.
    void RefreshEquip();
    void RefreshWeapon();
    void RefreshSoul();
    void RefreshWings();

    // The action queue and busy state.
    [[nodiscard]] bool IsBusy() const override;
    [[nodiscard]] bool LastActionOver() const;
    // Appends the record; the pointer lets its own work adjust its lengths.
    ActionData* QueueAction(ActionData action);
    void ClearAllActions();
    void InitQueueAction();
    void QueueActionTick();
    void ClearAllAwaitingSkills() { m_AwaitingSkills.clear(); }
    // Keeps a skill for when the leader is free; a basic faction skill only becomes the one auto-F1 repeats.
    void QueueUseSkill(std::int32_t skillID);
    // Uses the next awaiting skill, else (with auto-F1 on) the last basic faction skill.
    void ContinueAwaitingSkills();
    [[nodiscard]] const std::deque<std::int32_t>& AwaitingSkills() const { return m_AwaitingSkills; }
    // The death report of an object other than the leader, called on the leader: the death of its last
    // target idles it 0.5 s later unless it has moved on.
    void OnObjectDeath(std::int32_t targetID);
    [[nodiscard]] std::int32_t LastTargetID() const { return m_LastTargetID; }
    void SetLastTargetID(std::int32_t targetID) { m_LastTargetID = targetID; }
    // Another role's busy-until time (ms of NowTicks).
    [[nodiscard]] std::int64_t OtherRoleLastBusyUntils() const { return m_OtherRoleLastBusyUntils; }

    // When true (from construction), destroying another role drops its record from OtherRoles.
    bool RemoveFromSessionData = true;

protected:
    GRole(std::int32_t roleID, std::shared_ptr<IRoleView> view);
    void AfterCreate() override;

private:
    friend class GSprite;

    [[nodiscard]] Network::Data::RoleData* Record() const;
    [[nodiscard]] bool HasOtherRoleRecord() const;
    [[nodiscard]] bool InOtherRoleBusyTime() const;
    void StopAutoIdle();
    // Another role is busy for the clip's length, kept in milliseconds.
    void BusyFor(float seconds);
    void ArmAutoIdle(float seconds);
    void ContinueByMovement();
    // The start of a run or a leap: false while a leap or jump is in the air or the role is dead; else the
    // precast effects are cleared.
    [[nodiscard]] bool StartsUnlessLeapingOrDead();
    // Whether the skill is a basic skill of the role's faction or of the faction shared by all.
    [[nodiscard]] bool IsBasicFactionSkill(std::int32_t skillID) const;
    void PlayActionSound(const std::string& soundName, bool loop);
    // A server-given action: the leader queues it (and with `whileProgress` plays it only while a progress
    // bar shows), another role plays it at once.
    void PlayCustomAction(std::int32_t actionID, std::int32_t targetID, const std::string& soundName, bool loop,
                          bool whileProgress);
    // Loads the skill's looping precast effects onto the role's view.
    void AttachPrecastFxs(std::int32_t skillID);
    // Rebuilds one part of the model through the role loader; false without the leader's record.
    template <class Load> bool RefreshPart(const Load& load);

    std::shared_ptr<IRoleView> m_RoleObject3D;
    std::vector<Stage::Ref<Components::Fx>> m_PrecastFxs;
    std::deque<std::shared_ptr<ActionData>> m_QueueActions;
    std::shared_ptr<ActionData> m_CurrentAction;
    std::shared_ptr<ActionData> m_DefaultAction;
    std::deque<std::int32_t> m_AwaitingSkills;
    std::int32_t m_LastTargetID = -1;
    std::int64_t m_OtherRoleLastBusyUntils = 0;
    std::int32_t m_OtherRoleAutoIdleRoutineID = -1;
    Stage::Vector2 m_LastPos;
};

} // namespace Brannock::Game::Objects
