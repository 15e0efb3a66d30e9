#pragma once

#include "data/entities/Sex.h"
#include "render/lines/IBoneSource.h"
#include "stage/anim/AnimationClip.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"
#include "world/roles/IRoleView.h"
#include "world/views/IRoleHeader.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brannock::Game::Components
{
class AnimationPlayer;
class AudioPlayerBase;
} // namespace Brannock::Game::Components

namespace Brannock::Engine::Templates
{
enum class WeaponType : std::int32_t;
}

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::Game::Objects
{
class GRole;

// Shows one player character, the leader or another player: requests its model once no mount is
// pending and places it on arrival (on the mount's seat while riding), plays the role's actions as
// clips with their sounds, remembers the last action asked for while loading and plays it on arrival,
// varies the idle, shows invisibility as "_Alpha" 0.5, keeps the model's bones by name and forwards
// names, titles and bars to the name plate.
class Role : public Stage::Component, public Renderers::IBoneSource
{
public:
    static constexpr int ChangeIdleActionForEveryTicks = 15000;
    static constexpr int IdleAttackDurationAfterUsingSkills = 5000;

    enum class LocalAwaitingAction
    {
        Idle = 0,
        IdleAttack = 1,
        Run = 2,
        Death = 3,
        Sit = 4,
        Jump = 5,
        Leap = 6,
    };

    std::weak_ptr<GRole> ReferenceObject;
    std::int32_t MountVisualID = -1;
    bool MountLoadAlready = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Model.
    void LoadModel();
    [[nodiscard]] bool IsModelReady() const { return m_IsModelReady; }
    [[nodiscard]] bool IsLoadingModel() const { return m_IsLoadingModel; }
    [[nodiscard]] Stage::SceneObject* ModelObject() const;

    // Actions; those that end by themselves return their length in seconds.
    void DoIdle();
    void DoIdleAttack();
    void DoRun();
    void DoDeath();
    float DoWound();
    float DoSit();
    float DoJump(std::int32_t roleAction);
    float DoAction(std::int32_t actionID, std::int32_t targetID, bool allowDeathTarget, float fixedAnimationDuration,
                   bool loop);
    void DoLeap(float duration);
    void StopLeap();
    void BackToGround();
    void DoAwaitingAction();
    void DoIdleSubAction();
    void PlayAnimation(std::int32_t actionID, Stage::AssetPtr<Stage::AnimationClip> roleAnimation, bool hideWeapon,
                       bool activeWeaponTrail, const std::string& mountAnimationName, float fixedAnimationDuration,
                       bool loop, std::function<void()> onTick);
    [[nodiscard]] LocalAwaitingAction AwaitingAction() const { return m_AwaitingAction; }

    // Queries and looks.
    [[nodiscard]] Stage::SceneObject* GetBone(std::string_view name) const override;
    [[nodiscard]] Engine::Templates::WeaponType GetWeaponType() const;
    void SetInvisible(bool isInvisible);

    // Name plate.
    [[nodiscard]] const std::shared_ptr<IRoleHeader>& UIHeader() const { return m_UIHeader; }
    void SetUIHeaderOffset(Stage::Vector2 offset);
    void SetName(const std::string& name);
    void SetTitle(const std::string& title);
    void SetSponsorTitle(const std::string& title);
    void SetTemporaryTitle(const std::string& title);
    void SetGuildTitle(const std::string& title);
    void SetAlliesIconBorder(std::int32_t iconID, std::int32_t borderID);
    void UpdateHP(std::int32_t hp, std::int32_t hpMax);
    void SetNameColor(Stage::Color color);
    void SetHPBarColor(Stage::Color color);
    void SetHPBarSize(Stage::Vector2 size);
    void SetPKValue(std::int32_t value);
    void SetTeamRank(TeamRank rank);
    void SetStallName(const std::string& name);
    void DisplayChat(const std::string& message);
    void SetAnimatedTitle(std::int32_t id);

    // The view as the role's world object sees it (stays safe once the view is gone).
    [[nodiscard]] static std::shared_ptr<IRoleView> LinkTo(Role& role);

private:
    [[nodiscard]] Network::Data::RoleData* Record() const;
    [[nodiscard]] Entities::Sex SexOf() const;
    // The four steps every action takes before asking for its clip.
    void BeginAction();
    // Asks for the clip and plays it with the given settings; `played` sees the clip once it plays.
    void Request(std::int32_t actionSetID, bool loop, bool passMountClip, bool trail, float duration,
                 std::function<void()> onTick = {},
                 std::function<void(const Stage::AssetPtr<Stage::AnimationClip>&)> played = {});
    void OnModelArrived(Stage::SceneObject* model);
    [[nodiscard]] bool IsLeader() const;
    [[nodiscard]] float ModelHeightPeak() const;
    void SetModelHeight(float height);
    void StopBackToIdle();
    Stage::Routine Tick();
    Stage::Routine BackToMainIdle(float seconds);
    Stage::Routine Fly(float duration, std::vector<std::int32_t> actions, Stage::AssetPtr<Stage::AnimationClip> begin,
                       Stage::AssetPtr<Stage::AnimationClip> flight, Stage::AssetPtr<Stage::AnimationClip> landing);

    Stage::Ref<Components::AnimationPlayer> m_AnimationPlayer;
    Stage::Ref<Stage::Component> m_MountAnimationPlayer;
    std::shared_ptr<IRoleHeader> m_UIHeader;
    Stage::Ref<Stage::SceneObject> m_ModelRoot;
    std::int64_t m_LastChangeIdleActionTicks = 0;
    Stage::RoutineHandle m_BackToMainIdleActionRoutine;
    Stage::RoutineHandle m_FlyRoutine;
    Stage::RoutineHandle m_TickRoutine;
    std::vector<Stage::Ref<Components::AudioPlayerBase>> m_LastActionLoopAudioPlayers;
    std::map<std::string, Stage::Ref<Stage::SceneObject>, std::less<>> m_Bones;
    bool m_IsLoadingModel = false;
    bool m_IsModelReady = false;
    LocalAwaitingAction m_AwaitingAction = LocalAwaitingAction::Idle;
    float m_AwaitingActionTime = 0.0f;
    Stage::MaterialPropertyBlock m_InvisibleBlock;
    bool m_HasInvisibleBlock = false;
};

} // namespace Brannock::Game::Objects
