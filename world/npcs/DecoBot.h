#pragma once

#include "stage/anim/AnimationClip.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Stage
{
class ClipPlayer;
class SceneObject;
} // namespace Stage

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::Game::Objects
{
class GDecoBot;
}

namespace Brannock::Game::Components
{
class AnimationPlayer;
class UIDecoBotHeader;

// The view of a deco bot, a player-like figure that keeps a stall: a role model (assembled from the bot's
// record, on its mount when it rides) that stands or sits, with the role's idle variety, under the
// deco-bot plate that carries the stall's name. A riding bot's model waits until its mount is there.
class DecoBot : public Stage::Component
{
public:
    static constexpr std::int32_t ChangeIdleActionForEveryTicks = 15000;
    static constexpr std::int32_t ChangeIdleActionMaxTicks = 30000;

    enum class LocalAwaitingAction : std::int32_t
    {
        Idle = 0,
        Sit = 1,
    };

    // Assembles the role model of a record (riding the mount item, -1 for none) and hands it over, at
    // once or on a later frame; null when none could be made. Filled by the role model assembly.
    using ModelLoader = std::function<void(const Network::Data::RoleData& record, std::int32_t mountItemID,
                                           std::function<void(Stage::SceneObject*)> onDone)>;
    static void SetModelLoader(ModelLoader loader);

    [[nodiscard]] std::shared_ptr<Objects::GDecoBot> ReferenceObject() const { return m_Reference.lock(); }
    void SetReferenceObject(const std::weak_ptr<Objects::GDecoBot>& bot) { m_Reference = bot; }

    // The visual id of the ridden mount, -1 for none; passed to every clip request.
    std::int32_t MountVisualID = -1;
    // False while the bot's mount is still loading; the spawner sets it and calls LoadModel once the
    // mount is there.
    bool MountLoadAlready = true;

    [[nodiscard]] bool IsModelReady() const { return m_IsModelReady; }
    [[nodiscard]] LocalAwaitingAction AwaitingAction() const { return m_AwaitingAction; }
    [[nodiscard]] UIDecoBotHeader* Plate() const;
    [[nodiscard]] Stage::SceneObject* Model() const { return m_Model.Get(); }
    [[nodiscard]] AnimationPlayer* Player() const;
    [[nodiscard]] Stage::SceneObject* GetBone(const std::string& name) const;

    void LoadModel();
    void DoIdle();
    void DoSit();
    void DoAwaitingAction();
    void DoIdleSubAction();
    // The equip type of the weapon the record wears, -1 without one.
    [[nodiscard]] std::int32_t GetWeaponType() const;
    void PlayAnimation(std::int32_t actionID, Stage::AssetPtr<Stage::AnimationClip> roleAnimation, bool hideWeapon,
                       bool activeWeaponTrail, const std::string& mountAnimationName, float fixedAnimationDuration,
                       bool loop, std::function<void()> onTick);

    // Name plate forwarders.
    void SetUIHeaderOffset(Stage::Vector2 offset);
    void SetName(const std::string& name);
    void SetTitle(const std::string& title);
    void SetStallName(const std::string& stallName);
    void DisplayChat(const std::string& message);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void RegisterType();
    void CloneFrom(const DecoBot& original, Stage::CloneContext& context);

private:
    [[nodiscard]] const Network::Data::RoleData* Record() const;
    void OnModel(Stage::SceneObject* model);
    // Plays the action set's clip for the bot (mount clip passed when `withMount`).
    void Play(std::int32_t actionSetID, bool loop, bool withMount, std::function<void(float length)> then = {});
    void StartAction();
    void StopBackToMainIdle();
    Stage::Routine DoTick();
    Stage::Routine BackToMainIdle(float delaySec);

    std::weak_ptr<Objects::GDecoBot> m_Reference;
    Stage::Ref<AnimationPlayer> m_AnimationPlayer;
    Stage::Ref<Stage::ClipPlayer> m_MountAnimationPlayer;
    Stage::Ref<UIDecoBotHeader> m_UIHeader;
    Stage::Ref<Stage::SceneObject> m_Model;
    Stage::Ref<Stage::SceneObject> m_ModelRoot;
    std::map<std::string, Stage::Ref<Stage::SceneObject>> m_Bones;
    std::int64_t m_LastChangeIdleActionTicks = 0;
    Stage::RoutineHandle m_BackToMainIdleActionRoutine;
    bool m_IsModelReady = false;
    bool m_IsLoadingModel = false;
    LocalAwaitingAction m_AwaitingAction = LocalAwaitingAction::Idle;
};

} // namespace Brannock::Game::Components
